// ScriptCommand: one line of an automation script, parsed. Blank lines and lines starting with
// '#' parse to nothing; a malformed line gives an error that names the line's fault.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitMenu,
        Frames,
        Tap,
        Down,
        Move,
        Up,
        Pinch,
        Click,
        Screenshot,
        Dump,
        Quit
    };
    Kind kind = Kind::Quit;
    // The numeric arguments in order (seconds, frames, finger, x, y, from, to ...).
    std::vector<double> numbers;
    // The NAME or FILE argument.
    std::string text;
};

// Parses one script line. Returns nothing for a blank or comment line, or on error (then `error`
// is set).
std::optional<ScriptCommand> ParseScriptLine(const std::string &line, std::string &error);

/*
 * Turns one script line into a command through a table: the first word selects a row, the row says
 * how many numbers follow, and whatever remains is either the text argument or an error.
 * ParseScriptLine returns nothing both for lines to skip and for faults, so a caller has to look
 * at `error` to tell them apart.
 */
#include "game/app/ScriptCommand.h"

#include <charconv>
#include <map>
#include <sstream>

namespace {

struct Shape {
    ScriptCommand::Kind kind;
    int numbers;   // count of numeric arguments
    bool has_text; // takes the rest of the line as NAME or FILE
};

const std::map<std::string, Shape> &Shapes() {
    using K = ScriptCommand::Kind;
    // A row's count must match what ParseScriptLine reads later: Wait and Frames need at least one
    // number, because the check for negative values looks at numbers[0].
    static const std::map<std::string, Shape> shapes = {
        {"wait", {K::Wait, 1, false}},
        {"wait-menu", {K::WaitMenu, 0, false}},
        {"frames", {K::Frames, 1, false}},
        {"tap", {K::Tap, 2, false}},
        {"down", {K::Down, 3, false}},
        {"move", {K::Move, 3, false}},
        {"up", {K::Up, 3, false}},
        {"pinch", {K::Pinch, 5, false}},
        {"click", {K::Click, 0, true}},
        {"screenshot", {K::Screenshot, 0, true}},
        {"dump", {K::Dump, 0, true}},
        {"quit", {K::Quit, 0, false}},
    };
    return shapes;
}

// The whole word has to be consumed: "12px" stops at 'p' and is refused, as is a leading '+'.
// from_chars ignores the locale, so the decimal separator is always a point.
bool ParseNumber(const std::string &text, double &out) {
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string Trim(const std::string &s) {
    // The set includes '\r', so a script with Windows line ends parses the same.
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return "";
    }
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

} // namespace

std::optional<ScriptCommand> ParseScriptLine(const std::string &line, std::string &error) {
    error.clear();
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') {
        return std::nullopt;
    }
    std::istringstream in(trimmed);
    std::string verb;
    in >> verb;
    auto it = Shapes().find(verb);
    if (it == Shapes().end()) {
        error = "unknown script command '" + verb + "'";
        return std::nullopt;
    }
    ScriptCommand command;
    command.kind = it->second.kind;
    for (int i = 0; i < it->second.numbers; ++i) {
        std::string word;
        double value = 0;
        if (!(in >> word) || !ParseNumber(word, value)) {
            error = "'" + verb + "' expects " + std::to_string(it->second.numbers) +
                    " numbers: " + trimmed;
            return std::nullopt;
        }
        command.numbers.push_back(value);
    }
    // Takes the rest of the line with its inner spaces, so "click Play Button" yields "Play
    // Button".
    std::string rest;
    std::getline(in, rest);
    rest = Trim(rest);
    if (it->second.has_text) {
        if (rest.empty()) {
            error = "'" + verb + "' needs a name or file: " + trimmed;
            return std::nullopt;
        }
        command.text = rest;
    } else if (!rest.empty()) {
        error = "unexpected text after '" + verb + "': " + rest;
        return std::nullopt;
    }
    bool negative_count = (command.kind == ScriptCommand::Kind::Wait ||
                           command.kind == ScriptCommand::Kind::Frames) &&
                          command.numbers[0] < 0;
    if (negative_count) {
        error = "'" + verb + "' cannot go backwards: " + trimmed;
        return std::nullopt;
    }
    return command;
}

// The glimmerfold command line: options of the binary, parsed into AppOptions. Bad input gives a
// message that names the bad option, never a crash.
#pragma once

#include "engine/scene/Math.h"

#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    std::string data_dir;    // empty: the per-user data directory
    std::string assets_dir;  // empty: the assets folder next to the binary
    std::string content_url; // empty: the build's content server
    int width = 540;
    int height = 1170;
    std::optional<Rect> safe_area; // screen pixels, origin top left
    bool headless = false;
    double fixed_step = 0; // 0: real time
    std::optional<unsigned> seed;
    std::string script; // a file, "-" for standard input, empty for none
    bool log_events = false;
    bool help = false;
    std::string diagnostics;     // a catalogue file for the diagnostics panel; empty: no panel
    std::string check_catalogue; // a catalogue file or URL to check without a window
    bool check_pictures = false; // the check also downloads the pictures and judges fairness
};

// Parses the arguments after the program name. On failure returns nothing and sets `error`.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string> &args,
                                           std::string &error);

// The text of --help: every option and script command.
std::string UsageText();

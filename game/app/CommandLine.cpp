/*
 * Turns the program's arguments into AppOptions and holds the help text. ParseCommandLine goes
 * through the arguments once from left to right, and the small parsers above it accept a value
 * only when the whole text fits the expected form. The first bad argument ends the parse with a
 * message in error and no options, so a caller never sees a half-filled set. Rules that involve
 * two options are checked after the loop.
 */
#include "game/app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

// Succeeds only when from_chars stops exactly at the end of the text: "0.016" passes, while
// "0.016s", " 1", "+1" and an empty text fail. After a failure out may already hold the leading
// number, so callers must look at the result first.
bool ParseNumber(const std::string &text, double &out) {
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Leaves width and height untouched unless the whole text is good.
bool ParseSize(const std::string &text, int &width, int &height) {
    unsigned w = 0;
    unsigned h = 0;
    char extra = 0;
    // The trailing %c catches leftovers: "540x1170" fills two fields and passes, "540x1170px"
    // fills three and fails. %u reads "-5" as a huge unsigned number, which the upper limit then
    // refuses; the limit also keeps both casts to int in range.
    if (std::sscanf(text.c_str(), "%ux%u%c", &w, &h, &extra) != 2 || w == 0 || h == 0 ||
        w > 16384 || h > 16384) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ParseRect(const std::string &text, Rect &rect) {
    float x = 0, y = 0, w = 0, h = 0;
    char extra = 0;
    // The same trailing %c trick, with four fields wanted. Only the width and height must be above
    // zero; x and y may be zero or negative.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &x, &y, &w, &h, &extra) != 4 || w <= 0 ||
        h <= 0) {
        return false;
    }
    rect = {x, y, w, h};
    return true;
}

} // namespace

// An option given twice keeps its last value. --help does not stop the parse, so a bad option
// after it still gives an error.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string> &args,
                                           std::string &error) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own
        // step then passes it. The value is taken as it stands, even if it looks like an option:
        // "--script --headless" names a script called --headless. arg was bound before i moved, so
        // later messages still name the option.
        auto value = [&](std::string &out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--log-events") {
            options.log_events = true;
        } else if (arg == "--data-dir") {
            if (!value(options.data_dir))
                return std::nullopt;
        } else if (arg == "--assets-dir") {
            if (!value(options.assets_dir))
                return std::nullopt;
        } else if (arg == "--content-url") {
            if (!value(options.content_url))
                return std::nullopt;
            // rfind with position 0 can match only at the start, which makes it a prefix test. It
            // is case-sensitive, and an empty value fails it too.
            if (options.content_url.rfind("http://", 0) != 0 &&
                options.content_url.rfind("https://", 0) != 0) {
                error = "--content-url must be an http:// or https:// URL";
                return std::nullopt;
            }
        } else if (arg == "--diagnostics") {
            if (!value(options.diagnostics))
                return std::nullopt;
        } else if (arg == "--check-catalogue") {
            if (!value(options.check_catalogue))
                return std::nullopt;
        } else if (arg == "--pictures") {
            options.check_pictures = true;
        } else if (arg == "--script") {
            if (!value(options.script))
                return std::nullopt;
        } else if (arg == "--size") {
            if (!value(text))
                return std::nullopt;
            if (!ParseSize(text, options.width, options.height)) {
                error = "--size expects WxH in pixels, e.g. 540x1170, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--safe-area") {
            if (!value(text))
                return std::nullopt;
            Rect rect;
            if (!ParseRect(text, rect)) {
                error = "--safe-area expects X,Y,W,H in pixels, not '" + text + "'";
                return std::nullopt;
            }
            options.safe_area = rect;
        } else if (arg == "--fixed-step") {
            if (!value(text))
                return std::nullopt;
            // Zero is refused because a fixed_step of 0 stands for real time in AppOptions.
            // Writing straight into options is harmless here, since a failure discards them all.
            if (!ParseNumber(text, options.fixed_step) || options.fixed_step <= 0 ||
                options.fixed_step > 1) {
                error = "--fixed-step expects seconds per frame in (0, 1], not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(text))
                return std::nullopt;
            double seed = 0;
            // The range tests come before the cast, which is undefined for values the integer type
            // cannot hold. The round trip then finds fractions: 7.5 becomes 7 and differs, while
            // "1e3" is 1000 both ways and passes. A double holds each whole number in this range
            // exactly.
            if (!ParseNumber(text, seed) || seed < 0 || seed > 4294967295.0 ||
                seed != static_cast<double>(static_cast<unsigned long long>(seed))) {
                error = "--seed expects a whole number from 0 to 4294967295, not '" + text + "'";
                return std::nullopt;
            }
            options.seed = static_cast<unsigned>(seed);
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    // Checked only after the loop so that the two options can come in either order.
    if (options.check_pictures && options.check_catalogue.empty()) {
        error = "--pictures goes with --check-catalogue FILE_OR_URL";
        return std::nullopt;
    }
    return options;
}

// The text is written by hand and nothing ties it to the parser: the 540x1170 repeats the defaults
// in AppOptions, so a new option or a changed default has to be entered here as well.
std::string UsageText() {
    std::ostringstream out;
    out << "glimmerfold: a spot-the-differences game\n\n"
           "usage: glimmerfold [options]\n\n"
           "options:\n"
           "  --data-dir DIR        private data directory (saved levels, downloads, preferences)\n"
           "  --assets-dir DIR      built-in resources (levels, art, sounds, fonts)\n"
           "  --content-url URL     base URL of the content server (http or https)\n"
           "  --size WxH            screen size in pixels (default 540x1170)\n"
           "  --safe-area X,Y,W,H   simulated safe area in pixels (a notch on desktop)\n"
           "  --headless            no window; draws offscreen (screenshots still work)\n"
           "  --fixed-step SECONDS  every frame advances time by SECONDS, without sleeping\n"
           "  --seed N              seed of the random choices (hints)\n"
           "  --script FILE|-       run an automation script; - reads lines from standard input\n"
           "                        and answers each with 'done <line>' once it has run\n"
           "  --log-events          print 'event <Name>' for every hub event raised\n"
           "  --help                this text\n\n"
           "for catalogue authors:\n"
           "  --diagnostics FILE    the menu shows the diagnostics panel for the catalogue FILE\n"
           "  --check-catalogue FILE_OR_URL [--pictures]\n"
           "                        no window: check a catalogue, print one line per finding,\n"
           "                        exit 0 only when it passes; --pictures also downloads each\n"
           "                        level's pictures and checks its differences are fair\n\n"
           "script lines (screen pixels, origin top left):\n"
           "  wait SECONDS                 run frames for SECONDS\n"
           "  wait-menu                    run frames until the menu shows its level cells\n"
           "  frames N                     run N frames\n"
           "  tap X Y                      a short press and release of finger 0\n"
           "  down F X Y | move F X Y | up F X Y   finger F goes down, moves, goes up\n"
           "  pinch X Y FROM TO SECONDS    two fingers around X Y spread from FROM to TO pixels "
           "apart\n"
           "  click NAME                   tap the centre of the first active object named NAME\n"
           "  screenshot FILE              write the screen as PNG\n"
           "  dump FILE                    write every active object as JSON\n"
           "  quit                         end the game\n"
           "a fresh --data-dir opens the menu under the first-run help: click HelpCloseButton\n";
    return out.str();
}

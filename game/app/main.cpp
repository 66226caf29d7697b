// glimmerfold: the spot-the-differences game. See --help for the options and the automation
// script.
#include "game/app/App.h"
#include "game/app/CommandLine.h"

#include <cstdio>

int main(int argc, char **argv) {
    std::string error;
    auto options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "glimmerfold: %s\n", error.c_str());
        return 2;
    }
    App app(std::move(*options));
    return app.Run();
}

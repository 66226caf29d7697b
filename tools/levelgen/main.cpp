// levelgen: makes and checks the game's built-in content.
//   levelgen --builtin OUTDIR [--levels FILE]               built-in catalogue and pictures
//   levelgen --demo OUTDIR --base-url URL [--levels FILE]   downloadable demo catalogue
//   levelgen --uiart OUTDIR                                 UI pictures into OUTDIR/ui
//   levelgen --check DIR                                    prove every level of DIR fair
//   levelgen --review DIR --out OUTDIR                      side-by-side sheets to judge by eye
#include "tools/levelgen/LevelChecker.h"
#include "tools/levelgen/LevelList.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/ReviewSheet.h"
#include "tools/levelgen/UiArt.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

namespace {

int Usage() {
    std::cerr << "usage: levelgen --builtin OUTDIR [--levels FILE]\n"
                 "       levelgen --demo OUTDIR --base-url URL [--levels FILE]\n"
                 "       levelgen --uiart OUTDIR\n"
                 "       levelgen --check DIR\n"
                 "       levelgen --review DIR --out OUTDIR\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    std::map<std::string, std::string> options;
    // Options come in pairs: --name value.
    for (int i = 1; i < argc; i += 2) {
        if (std::strncmp(argv[i], "--", 2) != 0 || i + 1 >= argc)
            return Usage();
        options[argv[i] + 2] = argv[i + 1];
    }
    std::string levels = options.count("levels") ? options["levels"] : LEVELGEN_LEVEL_LIST;
    auto start = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    try {
        if (options.count("check"))
            return LevelChecker::CheckDirectory(options["check"], std::cout) ? 0 : 1;
        if (options.count("builtin")) {
            int n =
                LevelWriter::WriteBuiltin(options["builtin"], LevelList::Read(levels, "builtin"));
            std::cout << "levelgen: " << n << " built-in levels in " << seconds() << " s\n";
            return 0;
        }
        if (options.count("demo")) {
            if (!options.count("base-url"))
                return Usage();
            int n = LevelWriter::WriteDemo(options["demo"], options["base-url"],
                                           LevelList::Read(levels, "demo"));
            std::cout << "levelgen: " << n << " demo levels in " << seconds() << " s\n";
            return 0;
        }
        if (options.count("review") && options.count("out")) {
            int n = ReviewSheet::WriteAll(options["review"], options["out"]);
            std::cout << "levelgen: " << n << " review sheets\n";
            return 0;
        }
        if (options.count("uiart")) {
            int n = UiArt::WriteAll(options["uiart"]);
            // Text drawing fills cairo's and fontconfig's caches; free them so leak checks
            // of sanitizer builds see only our own allocations.
            cairo_debug_reset_static_data();
            FcFini();
            std::cout << "levelgen: " << n << " UI pictures in " << seconds() << " s\n";
            return 0;
        }
    } catch (const std::exception &e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}

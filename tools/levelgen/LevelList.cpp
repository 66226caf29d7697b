/*
 * Parses the level list line by line, keeping the entries of one set but checking the syntax of
 * the others too.
 */
#include "tools/levelgen/LevelList.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<LevelSpec> LevelList::Read(const std::string &path, const std::string &set) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read level list " + path);
    std::vector<LevelSpec> specs;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        LevelSpec spec;
        std::string theme;
        // Blank and comment-only lines have no first word and are skipped.
        if (!(words >> spec.set))
            continue;
        // "demo 12 THEME 99 png" passes if ParseTheme knows the theme; "gif" as the format throws.
        if (!(words >> spec.id >> theme >> spec.seed >> spec.format) ||
            !ParseTheme(theme, spec.theme) || (spec.format != "png" && spec.format != "jpg"))
            throw std::runtime_error(path + ":" + std::to_string(number) +
                                     ": expected 'SET ID THEME SEED png|jpg'");
        if (spec.set == set)
            specs.push_back(spec);
    }
    return specs;
}

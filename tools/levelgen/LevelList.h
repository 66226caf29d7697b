// LevelList: the committed list of levels to generate (assets/levels.txt): per line a set
// ("builtin" or "demo"), an id, a theme, a seed and a picture format ("png" or "jpg"); '#'
// starts a comment. Reading throws std::runtime_error naming the bad line.
#pragma once

#include "tools/levelgen/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

struct LevelSpec {
    std::string set;
    int id = 0;
    Theme theme = Theme::Countryside;
    std::uint64_t seed = 0;
    std::string format; // "png" or "jpg"
};

class LevelList {
public:
    // Every level of `set` in the file, in file order.
    static std::vector<LevelSpec> Read(const std::string &path, const std::string &set);
};

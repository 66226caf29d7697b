// Scene: one level's picture before any difference is made: a theme, the seed that fixed its
// layout and backdrop, and the items painted over the backdrop in list order (back to front).
#pragma once

#include "tools/levelgen/SceneItem.h"

#include <cstdint>
#include <string>
#include <vector>

enum class Theme { Countryside, City, Room, Underwater };

struct Scene {
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 1000;

    Theme theme = Theme::Countryside;
    std::uint64_t seed = 0;
    std::vector<SceneItem> items;
};

// Theme names as written in the level list ("countryside", "city", "room", "underwater").
bool ParseTheme(const std::string &name, Theme &theme);
std::string ThemeName(Theme theme);

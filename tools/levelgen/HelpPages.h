// HelpPages: the nine help pages (help_1.png .. help_9.png, 1080 x 1500) that teach the game
// with a drawing and a short text each: two pictures, tapping, misses, lives, hints, zoom,
// dragging, medals and the level menu.
#pragma once

#include <string>

class HelpPages {
public:
    static constexpr int PAGES = 9;
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 1500;

    // Writes the pages into `dir`; returns how many.
    static int WriteAll(const std::string &dir);
};

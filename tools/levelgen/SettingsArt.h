// SettingsArt: the pictures of the settings screens and the help pager: the toggle icons (sound
// effects, music, vibration, double tap, counters, music theme, help), the red off marker drawn
// over an icon while its setting is off, the toggle tile, the close button and the pager's dot.
#pragma once

#include <string>

class SettingsArt {
public:
    // Writes the pictures into `ui_dir`; returns how many.
    static int WriteAll(const std::string &ui_dir);
};

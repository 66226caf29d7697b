// Settings: the player's settings, changed only by the settings screen. They live in memory only:
// every app start begins with these defaults.
#pragma once

#include <cstdint>

struct Settings {
    // Taps needed for a tap gesture in the game scene: 1 (single) or 2 (double).
    static inline std::int32_t tab_use_setting = 1;
    static inline bool vabration = true;
    static inline bool sfx_sounds = true;
    static inline bool music = true;
    static inline bool counters = true;

    static void Reset() {
        tab_use_setting = 1;
        vabration = true;
        sfx_sounds = true;
        music = true;
        counters = true;
    }
};

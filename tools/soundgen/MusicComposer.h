// MusicComposer: writes the background music, three themes of three clips each. A clip is a
// chord progression in the theme's key and tempo with pad, bass, arpeggio and a stepwise
// melody chosen from a seed; it lasts 20 to 40 seconds, closes on the home chord and fades to
// silence, so it never clicks when it stops or when the next clip starts. Deterministic.
#pragma once

#include "tools/soundgen/Wav.h"

#include <string>
#include <vector>

struct MusicTheme {
    std::string name;
    int key; // MIDI note of the tonic
    bool minor;
    double bpm;
    int melody; // 0 bell, 1 pluck
};

class MusicComposer {
public:
    static constexpr int CLIPS_PER_THEME = 3;

    static std::vector<MusicTheme> Themes();
    // Clip `index` (0..2) of a theme.
    static Wav Compose(const MusicTheme &theme, int index);
};

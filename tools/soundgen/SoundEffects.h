// SoundEffects: the game's short sounds (level select, miss, found, hint, won, home, lost) and
// the found-marker clips, one per find with a rising pitch. Each is normalised and ends at
// silence. Deterministic.
#pragma once

#include "tools/soundgen/Wav.h"

#include <string>
#include <utility>
#include <vector>

class SoundEffects {
public:
    static constexpr int FOUND_MARKERS = 5;

    // Every effect with its file name (without folder), e.g. {"miss.wav", ...}.
    static std::vector<std::pair<std::string, Wav>> All();
};

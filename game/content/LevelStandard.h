// LevelStandard: the thresholds of one medal; a won level earns it when its counts are within all
// three (inclusive).
#pragma once

struct LevelStandard {
    float MaxHints = 0;
    float MaxMistakes = 0;
    float MaxSeconds = 0;
};

// LevelDiffs: one difference of a level: a point inside it and its outline polygon, in order.
#pragma once

#include "game/content/LevelCoord.h"

#include <vector>

struct LevelDiffs {
    LevelCoord Center;
    std::vector<LevelCoord> Dots;
};

// DifferenceMaker: turns a scene into a level with five fair differences. Each difference is an
// edit of one whole item (remove, add, recolour, move, resize, mirror, swap a detail) whose
// polygon is an octagon around the item's boxes before and after, padded; since an item never
// paints outside its box, the change lies inside the polygon by construction. The edits are
// spread out, never overlap, and each is re-rendered and measured before it is accepted.
#pragma once

#include "tools/levelgen/LevelPlan.h"

#include <cstdint>
#include <stdexcept>

class DifferenceMaker {
public:
    static constexpr int DIFFERENCES = 5;

    // Makes the level; throws std::runtime_error if no fair set of edits is found.
    static LevelPlan Make(int id, const Scene &scene, std::uint64_t seed);
};

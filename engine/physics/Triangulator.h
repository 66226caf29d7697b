// Triangulator: ear-clipping triangulation of a simple polygon given as its corners in order
// (either winding; the closing edge back to the first point is implied). The result is indices
// into the input, three per triangle, n - 2 triangles for n corners, each triangle wound like the
// input. Fewer than 3 points, zero area (all collinear) or repeated points give what can be cut
// (nothing for fully degenerate input); no input makes it fail. Time grows as n^2 at most
// (about 4 ms for 1,000 corners); callers bound n for outside input. Thread: any (no state).
#pragma once

#include "engine/scene/Math.h"

#include <vector>

class Triangulator {
public:
    static std::vector<int> Triangulate(const std::vector<Vec2> &polygon);
};

// DiffMeasure: how two pictures of a level differ, measured against difference polygons. Used
// by the checker to judge a catalogue and by the generator to accept or redo its edits, so
// both apply the same rule. Pure functions of their inputs.
#pragma once

#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/Picture.h"

#include <vector>

class DiffMeasure {
public:
    // Colour distance (Euclidean, 0..441) from which a changed pixel counts as visible.
    static constexpr double VISIBLE_DISTANCE = 60;
    // Visible changed pixels a difference needs (about a 20 x 20 patch).
    static constexpr int MIN_VISIBLE_PIXELS = 400;
    // Distance from which a pixel counts as changed at all: lossless pictures must match
    // exactly outside the polygons; JPEG pictures get a margin for compression noise.
    static constexpr double PNG_CHANGE_DISTANCE = 3;
    static constexpr double JPEG_CHANGE_DISTANCE = 32;
    // Antialiasing tolerance around the polygons, in pixels.
    static constexpr double TOLERANCE = 2;

    // Pixel mask (width x height, 1 inside) of a polygon, grown by `grow` pixels.
    static std::vector<unsigned char> Mask(int width, int height, const std::vector<DotPoint> &dots,
                                           double grow);
    // Number of pixels inside `dots` whose colours differ by at least VISIBLE_DISTANCE.
    static int VisiblePixels(const Picture &a, const Picture &b, const std::vector<DotPoint> &dots);
    // Pixels differing by at least `change_distance` that lie outside every polygon grown by
    // TOLERANCE; `first_x`, `first_y` get the first one found (picture pixels), if any.
    static long OutsidePixels(const Picture &a, const Picture &b,
                              const std::vector<Difference> &diffs, double change_distance,
                              int &first_x, int &first_y);
    static double Distance(const unsigned char *p, const unsigned char *q);
};

// DiffMeasure: how two pictures of a level differ, measured against difference polygons, by
// the game's fairness rule (game/fairness/LevelFairness) on levelgen's own picture and level
// types. The generator accepts or redoes its edits with it, so what it makes passes the check.
// Pure functions of their inputs.
#pragma once

#include "game/fairness/LevelFairness.h"
#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/Picture.h"

#include <vector>

class DiffMeasure {
public:
    static constexpr double VISIBLE_DISTANCE = LevelFairness::VISIBLE_DISTANCE;
    static constexpr int MIN_VISIBLE_PIXELS = LevelFairness::MIN_VISIBLE_PIXELS;
    static constexpr double PNG_CHANGE_DISTANCE = LevelFairness::PNG_CHANGE_DISTANCE;
    static constexpr double JPEG_CHANGE_DISTANCE = LevelFairness::JPEG_CHANGE_DISTANCE;

    // The picture's pixels as the fairness rule reads them (not copied).
    static FairPicture View(const Picture &picture);
    // The points and differences in the fairness rule's terms.
    static std::vector<FairPoint> Points(const std::vector<DotPoint> &dots);
    static std::vector<FairDifference> Differences(const std::vector<Difference> &diffs);

    // Number of pixels inside `dots` whose colours differ by at least VISIBLE_DISTANCE.
    static int VisiblePixels(const Picture &a, const Picture &b, const std::vector<DotPoint> &dots);
    // Pixels differing by at least `change_distance` that lie outside every polygon grown by
    // the rule's tolerance; `first_x`, `first_y` get the first one found (picture pixels).
    static long OutsidePixels(const Picture &a, const Picture &b,
                              const std::vector<Difference> &diffs, double change_distance,
                              int &first_x, int &first_y);
};

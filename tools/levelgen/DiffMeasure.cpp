/*
 * Converts levelgen's pictures, dots and differences into the fairness rule's types and hands the
 * measuring to LevelFairness, so no threshold or pixel test is repeated here.
 */
#include "tools/levelgen/DiffMeasure.h"

// The view points into the picture's own pixel buffer, so the picture must outlive it and its rgb
// must not be resized meanwhile.
FairPicture DiffMeasure::View(const Picture &picture) {
    return {picture.width, picture.height, 3, picture.rgb.data(), picture.lossy};
}

std::vector<FairPoint> DiffMeasure::Points(const std::vector<DotPoint> &dots) {
    std::vector<FairPoint> points;
    for (const DotPoint &d : dots)
        points.push_back({d.x, d.y});
    return points;
}

std::vector<FairDifference> DiffMeasure::Differences(const std::vector<Difference> &diffs) {
    std::vector<FairDifference> out;
    for (const Difference &d : diffs)
        out.push_back({Points(d.dots), {d.center.x, d.center.y}});
    return out;
}

int DiffMeasure::VisiblePixels(const Picture &a, const Picture &b,
                               const std::vector<DotPoint> &dots) {
    return LevelFairness::VisiblePixels(View(a), View(b), Points(dots));
}

long DiffMeasure::OutsidePixels(const Picture &a, const Picture &b,
                                const std::vector<Difference> &diffs, double change_distance,
                                int &first_x, int &first_y) {
    // The rule takes all outlines at once, since a changed pixel is acceptable inside any one of
    // them.
    std::vector<std::vector<FairPoint>> outlines;
    for (const Difference &d : diffs)
        outlines.push_back(Points(d.dots));
    return LevelFairness::OutsidePixels(View(a), View(b), outlines, change_distance, first_x,
                                        first_y);
}

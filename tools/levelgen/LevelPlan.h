// LevelPlan: a finished level before it is written: its two scenes (upper without the edits,
// lower with them) and the five differences. Dots and centres are in the pivot frame of the
// pictures (origin at the middle of the top edge, x right, y up, -540..540 by -1000..0).
#pragma once

#include "tools/levelgen/Picture.h"
#include "tools/levelgen/Scene.h"

#include <string>
#include <vector>

struct DotPoint {
    double x = 0, y = 0;
};

struct Difference {
    std::string kind; // "remove", "add", "recolour", "move", "resize", "mirror", "detail"
    std::vector<DotPoint> dots;
    DotPoint center;
};

struct LevelPlan {
    int id = 0;
    Scene upper;
    Scene lower;
    std::vector<Difference> diffs;
    double gold_seconds = 75;
    double average_time = 90;
    // The two scenes painted, as measured when the differences were accepted.
    Picture upper_picture;
    Picture lower_picture;
};

// Converts a picture pixel position (origin top left, y down) to the pivot frame.
inline DotPoint ToPivot(double px, double py) {
    return {px - Scene::WIDTH / 2.0, -py};
}
// Converts a pivot-frame point back to picture pixels.
inline void ToPixel(const DotPoint &p, double &px, double &py) {
    px = p.x + Scene::WIDTH / 2.0;
    py = -p.y;
}

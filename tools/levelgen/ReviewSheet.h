// ReviewSheet: for people judging a catalogue by eye: per level one PNG with the upper and
// lower pictures side by side at half size and the difference polygons outlined on both.
// Reads the built-in layout only.
#pragma once

#include <string>

class ReviewSheet {
public:
    // Writes OUT/review_{Id}.png for every level of the built-in catalogue in `dir`.
    static int WriteAll(const std::string &dir, const std::string &out_dir);
};

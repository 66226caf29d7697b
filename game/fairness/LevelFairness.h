// LevelFairness: the rule that a level's two pictures are fair to its player. The pictures may
// differ only inside the union of the difference outlines (grown by a small antialiasing
// tolerance; JPEG pictures get a margin for compression noise), every outline must hold a visible
// change, and every outline must be well formed: 4 to 12 points inside the picture, at least
// MIN_ACROSS pixels wide and high, edges that do not cross, its centre inside. levelgen judges
// its own levels with it and `glimmerfold --check-catalogue --pictures` any catalogue's; the
// generator accepts its edits by the same measures. Points are picture pixels relative to the
// middle of the top edge, x right, y up. Pure functions of their inputs, any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FairPoint {
    double x = 0;
    double y = 0;
};

struct FairDifference {
    std::vector<FairPoint> dots;
    FairPoint center;
};

// Pixels of one picture, rows top to bottom, `channels` bytes per pixel (3 RGB or 4 RGBA; only
// the colour is compared). The pixels are not owned.
struct FairPicture {
    int width = 0;
    int height = 0;
    int channels = 3;
    const std::uint8_t *pixels = nullptr;
    bool lossy = false; // decoded from a JPEG

    const std::uint8_t *At(int x, int y) const {
        return pixels + (static_cast<size_t>(y) * width + x) * channels;
    }
};

// What the check found: fair, or the first fault; the visible pixels of each difference.
struct FairnessReport {
    bool fair = false;
    std::string fault;
    std::vector<int> visible;
};

class LevelFairness {
public:
    // Colour distance (Euclidean, 0..441) from which a changed pixel counts as visible.
    static constexpr double VISIBLE_DISTANCE = 60;
    // Visible changed pixels a difference needs (about a 20 x 20 patch).
    static constexpr int MIN_VISIBLE_PIXELS = 400;
    // Distance from which a pixel counts as changed at all: lossless pictures must match
    // exactly outside the outlines; JPEG pictures get a margin for compression noise.
    static constexpr double PNG_CHANGE_DISTANCE = 3;
    static constexpr double JPEG_CHANGE_DISTANCE = 32;
    // Antialiasing tolerance around the outlines, in pixels.
    static constexpr double TOLERANCE = 2;
    // Smallest width and height of an outline, in pixels, and its number of points.
    static constexpr double MIN_ACROSS = 40;
    static constexpr size_t MIN_POINTS = 4;
    static constexpr size_t MAX_POINTS = 12;

    // The whole check of two pictures of one size against the differences.
    static FairnessReport Check(const FairPicture &upper, const FairPicture &lower,
                                const std::vector<FairDifference> &diffs);
    // Empty for a well-formed outline on a width x height picture, else what is wrong with it.
    static std::string OutlineFault(const FairDifference &diff, int width, int height);

    // Pixel mask (width x height, 1 inside) of an outline: pixels whose centre lies inside it,
    // and with grow > 0 also those whose centre lies within grow (plus half a pixel's diagonal)
    // of its edges, so an antialiased edge counts as inside.
    static std::vector<unsigned char> Mask(int width, int height,
                                           const std::vector<FairPoint> &dots, double grow);
    // Pixels inside `dots` whose colours differ by at least VISIBLE_DISTANCE.
    static int VisiblePixels(const FairPicture &a, const FairPicture &b,
                             const std::vector<FairPoint> &dots);
    // Pixels differing by at least `change_distance` outside every outline grown by TOLERANCE;
    // first_x, first_y get the first one found (picture pixels, origin top left), if any.
    static long OutsidePixels(const FairPicture &a, const FairPicture &b,
                              const std::vector<std::vector<FairPoint>> &outlines,
                              double change_distance, int &first_x, int &first_y);
    // Euclidean distance of two pixels' colours.
    static double Distance(const std::uint8_t *p, const std::uint8_t *q);
};

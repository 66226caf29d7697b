// The fairness rule on pictures of any size: outline masks count whole pixels (and the grown
// mask the antialiased rim), outlines are judged in the frame of their own picture, and the
// whole check names the first fault.
#include "game/fairness/LevelFairness.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

constexpr int W = 200;
constexpr int H = 100;

// The square with pixel corners (left, top) and (left + side, top + side), in outline points.
std::vector<FairPoint> Square(double left, double top, double side) {
    auto at = [](double px, double py) { return FairPoint{px - W / 2.0, -py}; };
    return {at(left, top), at(left + side, top), at(left + side, top + side), at(left, top + side)};
}

long Count(const std::vector<unsigned char> &mask) {
    return std::accumulate(mask.begin(), mask.end(), 0L);
}

TEST(LevelFairnessTest, MasksCoverWholePixelsAndTheGrownRim) {
    EXPECT_EQ(Count(LevelFairness::Mask(W, H, Square(10, 10, 50), 0)), 50 * 50);
    // Grown by 2 (plus half a pixel's diagonal): two to three more pixels on each side.
    long grown = Count(LevelFairness::Mask(W, H, Square(10, 10, 50), 2));
    EXPECT_GE(grown, 54L * 54);
    EXPECT_LE(grown, 56L * 56);
    // Clipped to the picture, never beyond it.
    EXPECT_EQ(Count(LevelFairness::Mask(W, H, Square(180, 80, 50), 0)), 20 * 20);
}

TEST(LevelFairnessTest, OutlinesAreJudgedOnTheirOwnPicture) {
    struct Case {
        const char *name;
        FairDifference diff;
        const char *fault; // empty: well formed
    };
    FairDifference square{Square(20, 20, 50), {-55, -45}};
    FairDifference crossed = square;
    std::swap(crossed.dots[1], crossed.dots[2]);
    FairDifference outside = square;
    outside.dots[0].x = -W / 2.0 - 1;
    FairDifference small{Square(20, 20, 30), {-65, -35}};
    FairDifference off_centre{Square(20, 20, 50), {50, -45}};
    FairDifference three{{square.dots[0], square.dots[1], square.dots[2]}, {-30, -30}};
    const Case cases[] = {
        {"a square", square, ""},
        {"crossed edges", crossed, "not a simple polygon"},
        {"a point left of the picture", outside, "outside the picture"},
        {"too small", small, "at least 40 x 40"},
        {"centre outside", off_centre, "centre outside"},
        {"three points", three, "3 points (4 to 12 needed)"},
    };
    for (const Case &c : cases) {
        std::string fault = LevelFairness::OutlineFault(c.diff, W, H);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(fault, "") << c.name;
        } else {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
        }
    }
}

TEST(LevelFairnessTest, TheCheckNamesTheFirstFault) {
    std::vector<std::uint8_t> grey(W * H * 3, 128);
    std::vector<std::uint8_t> changed = grey;
    // A black 30 x 30 patch inside the square, and one pixel far from it.
    for (int y = 30; y < 60; ++y)
        for (int x = 30; x < 60; ++x)
            std::fill_n(&changed[(y * W + x) * 3], 3, 0);
    FairPicture upper{W, H, 3, grey.data()};
    FairPicture lower{W, H, 3, changed.data()};
    std::vector<FairDifference> diffs{{Square(20, 20, 50), {-55, -45}}};

    FairnessReport fair = LevelFairness::Check(upper, lower, diffs);
    EXPECT_TRUE(fair.fair) << fair.fault;
    EXPECT_EQ(fair.visible, std::vector<int>{900});

    std::fill_n(&changed[(90 * W + 150) * 3], 3, 0);
    FairnessReport stray = LevelFairness::Check(upper, lower, diffs);
    EXPECT_FALSE(stray.fair);
    EXPECT_EQ(stray.fault, "1 changed pixels outside the polygons, first at pixel (150, 90), dot "
                           "(50, -90)");

    FairPicture smaller{W / 2, H, 3, grey.data()};
    EXPECT_NE(LevelFairness::Check(upper, smaller, diffs).fault.find("differ in size"),
              std::string::npos);
}

} // namespace

// The shared random source: a seed replays the same choices, and indices stay in range.
#include "engine/scene/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::size_t> Draws(unsigned seed, std::size_t count) {
    Random::Seed(seed);
    std::vector<std::size_t> out;
    for (int i = 0; i < 64; ++i) {
        out.push_back(Random::Index(count));
    }
    return out;
}

TEST(RandomTest, ASeedReplaysTheSameChoicesInRange) {
    std::vector<std::size_t> first = Draws(42, 5);
    EXPECT_EQ(first, Draws(42, 5));
    EXPECT_NE(first, Draws(43, 5));
    for (std::size_t v : first) {
        EXPECT_LT(v, 5u);
    }
    EXPECT_EQ(Random::Index(0), 0u) << "no candidates";
    EXPECT_EQ(Random::Index(1), 0u);
}

} // namespace

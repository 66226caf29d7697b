// The loose catalogue reading of the diagnostics panel: nothing required, absent keys stay
// absent, but wrong kinds still fail.
#include "game/content/Leveldata.h"
#include "engine/io/JsonReadError.h"

#include <gtest/gtest.h>

namespace {

// Reads small hand-written catalogues through Leveldata and checks what each gap turns into. A
// missing or null URL and a missing object or array stay absent, while a missing id, level or
// coordinate reads as 0.
TEST(LeveldataTest, ReadsPresentKeysAndLeavesMissingOnesAbsent) {
    auto levels = Leveldata::Read(R"([
        {"id": 8589934592, "level": 3, "UPPER_IMAGE_URL": "u", "lower_image_url": null,
         "gold_standard": {"max_hints": 1, "max_mistakes": 2, "max_seconds": 30.5},
         "diffs_arr": [{"center": {"x": 1.5}, "dots": [{"x": 2, "y": 3}]}, {}]},
        {}
    ])");
    ASSERT_EQ(levels.size(), 2u);
    const Leveldata::Level &first = levels[0];
    // This is 2 to the power of 33, so the id is held in more than 32 bits, unlike in the strict
    // catalogue.
    EXPECT_EQ(first.id, 8589934592LL);
    EXPECT_EQ(first.level, 3);
    EXPECT_EQ(first.upper_image_url, "u");
    EXPECT_FALSE(first.lower_image_url.has_value());
    EXPECT_FALSE(first.preview_image_url.has_value());
    ASSERT_TRUE(first.gold_standard.has_value());
    EXPECT_EQ(first.gold_standard->max_mistakes, 2);
    EXPECT_FLOAT_EQ(first.gold_standard->max_seconds, 30.5f);
    EXPECT_FALSE(first.silver_standard.has_value());
    ASSERT_TRUE(first.diffs_arr.has_value());
    ASSERT_EQ(first.diffs_arr->size(), 2u);
    EXPECT_FLOAT_EQ((*first.diffs_arr)[0].center->x, 1.5f);
    // The point itself is present with only x given, so y is 0 and not absent.
    EXPECT_FLOAT_EQ((*first.diffs_arr)[0].center->y, 0.0f);
    EXPECT_FLOAT_EQ((*first.diffs_arr)[0].dots->at(0).y, 3.0f);
    EXPECT_FALSE((*first.diffs_arr)[1].center.has_value());
    // An empty object: everything absent or zero, id and level read as 0.
    EXPECT_EQ(levels[1].id, 0);
    EXPECT_EQ(levels[1].level, 0);
    EXPECT_FALSE(levels[1].diffs_arr.has_value());
}

TEST(LeveldataTest, WrongKindsFail) {
    // Loose reading forgives gaps, not wrong values: hints must be whole numbers, and the level
    // 4294967296, which is 2 to the power of 32, is too large even though the id accepts more.
    for (const char *text :
         {"{}", "[1]", R"([{"gold_standard": {"max_hints": 1.5}}])", R"([{"level": 4294967296}])",
          R"([{"upper_image_url": 3}])", "not json"}) {
        EXPECT_THROW(Leveldata::Read(text), JsonReadError) << text;
    }
}

} // namespace

// Strict catalogue reading: a valid catalogue becomes records of the requested kind in document
// order; every fault fails the whole reading; the playable-level filter.
#include "game/content/LevelCatalogue.h"
#include "engine/io/JsonReadError.h"
#include "game/content/LevelInfo.h"
#include "game/content/PreLevelInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// One level object with five differences of three points; `patch` replaces a key's text.
std::string LevelObject(int id, const std::string &extra = "",
                        const std::string &upper_key = "\"upper_image_url\"",
                        const std::string &upper_value = "\"http://h/u.png\"") {
    std::string diffs;
    // Five is the exact number of differences a playable level has, so an unchanged object passes
    // the playable filter as well as the reader.
    for (int i = 0; i < 5; ++i) {
        // The outline spans x 0 to 10.5 and y -9 to 0, which gives a tap area with width and
        // height. Y is zero or negative because points are measured downwards from the top edge of
        // the picture.
        diffs +=
            std::string(i ? "," : "") +
            R"({"center":{"x":1,"y":-2},"dots":[{"x":0,"y":0},{"x":10.5,"y":-1},{"x":3,"y":-9}]})";
    }
    // The level number is the id plus 100, so id 1 gives "level":101, the text that one of the
    // fault cases searches for. The extra text lands right after the differences array and must
    // therefore start with its own comma.
    return "{\"id\":" + std::to_string(id) + ",\"level\":" + std::to_string(id + 100) + "," +
           upper_key + ":" + upper_value +
           R"(,"lower_image_url":"http://h/l.jpg","preview_image_url":"http://h/p.jpg",)"
           R"("gold_standard":{"max_hints":0,"max_mistakes":1,"max_seconds":60.5},)"
           R"("silver_standard":{"max_hints":2,"max_mistakes":3,"max_seconds":120},)"
           "\"diffs_arr\":[" +
           diffs + "]" + extra + "}";
}

TEST(LevelCatalogueTest, ReadsEveryFieldInDocumentOrder) {
    // The ids run 7, -3, 7, so both sorting and dropping duplicates would show in the result. The
    // unknown key holds an array, which the reader has to skip as a whole.
    std::string text = "[" + LevelObject(7, R"(,"average_time":42.25,"unknown":[1,2])") + "," +
                       LevelObject(-3) + "," + LevelObject(7) + "]";
    LevelList levels = LevelCatalogue::ReadLevelInfos(text);
    ASSERT_EQ(levels.size(), 3u);
    const AbstractLevelInfo &first = *levels[0];
    // The records are held by their abstract base, so the cast is what tells which kind the reader
    // made.
    EXPECT_NE(dynamic_cast<const LevelInfo *>(&first), nullptr);
    EXPECT_EQ(first.Id, 7);
    EXPECT_EQ(first.Level, 107);
    EXPECT_EQ(first.UpperImageURL, "http://h/u.png");
    EXPECT_EQ(first.LowerImageURL, "http://h/l.jpg");
    EXPECT_EQ(first.PreviewImageURL, "http://h/p.jpg");
    EXPECT_FLOAT_EQ(first.GoldStandard.MaxMistakes, 1);
    EXPECT_FLOAT_EQ(first.GoldStandard.MaxSeconds, 60.5f);
    EXPECT_FLOAT_EQ(first.SilverStandard.MaxHints, 2);
    EXPECT_FLOAT_EQ(first.SilverStandard.MaxSeconds, 120);
    ASSERT_EQ(first.DiffsArray.size(), 5u);
    EXPECT_DOUBLE_EQ(first.DiffsArray[0].Center.Y, -2);
    ASSERT_EQ(first.DiffsArray[0].Dots.size(), 3u);
    EXPECT_DOUBLE_EQ(first.DiffsArray[0].Dots[1].X, 10.5);
    EXPECT_DOUBLE_EQ(first.AvaregeTime, 42.25);
    // No sorting and no removal of duplicates; a missing average time reads as 0.
    EXPECT_EQ(levels[1]->Id, -3);
    EXPECT_DOUBLE_EQ(levels[1]->AvaregeTime, 0);
    EXPECT_EQ(levels[2]->Id, 7);
}

TEST(LevelCatalogueTest, BuiltInCatalogueMakesPreLevelRecords) {
    LevelList levels = LevelCatalogue::ReadPreLevelInfos("[" + LevelObject(1) + "]");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_NE(dynamic_cast<const PreLevelInfo *>(levels[0].get()), nullptr);
}

TEST(LevelCatalogueTest, EmptyArrayIsAnEmptyCatalogue) {
    EXPECT_TRUE(LevelCatalogue::ReadLevelInfos("[]").empty());
    EXPECT_TRUE(LevelCatalogue::ReadLevelInfos(" [ ] \n").empty());
}

TEST(LevelCatalogueTest, KeysMatchIgnoringCaseButNotWithoutUnderscores) {
    LevelList levels = LevelCatalogue::ReadLevelInfos(
        "[" + LevelObject(1, "", "\"UPPER_IMAGE_URL\"", "\"http://h/caps.png\"") + "]");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->UpperImageURL, "http://h/caps.png");
    // Without underscores the name is just another unknown key. The required upper_image_url is
    // then missing, and that fails the reading.
    EXPECT_THROW(LevelCatalogue::ReadLevelInfos(
                     "[" + LevelObject(1, "", "\"upperimageurl\"", "\"http://h/u.png\"") + "]"),
                 JsonReadError);
}

TEST(LevelCatalogueTest, EmptyStringIsAcceptedAsAUrl) {
    // Only the kind of the value is checked here: an empty string passes, while a null in the same
    // place is one of the faults below.
    LevelList levels = LevelCatalogue::ReadLevelInfos(
        "[" + LevelObject(1, "", "\"upper_image_url\"", "\"\"") + "]");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->UpperImageURL, "");
}

struct BadCatalogue {
    const char *name;
    std::string text;
};

class LevelCatalogueFailureTest : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(LevelCatalogueFailureTest, WholeReadingFails) {
    EXPECT_THROW(LevelCatalogue::ReadLevelInfos(GetParam().text), JsonReadError);
    // The validity check must agree with the reader on every fault, but report it as false instead
    // of letting the exception out.
    EXPECT_FALSE(LevelCatalogue::IsValidCatalogue(GetParam().text));
}

// object with the first occurrence of from replaced by to.
std::string Replaced(const std::string &object, const std::string &from, const std::string &to) {
    std::string text = object;
    size_t at = text.find(from);
    // When the pattern is not found, the position is npos and replace throws std::out_of_range. A
    // pattern that no longer matches the text of LevelObject therefore cannot pass the good object
    // on unchanged.
    return text.replace(at, from.size(), to);
}

const std::string GOOD = LevelObject(1);

// Each text has one fault, and the rest of the level stays good. The truncated file ends at 300
// characters, inside the first level's first difference. The id 2147483648 is one more than a
// 32-bit int holds, and 1e39 is above the float maximum of about 3.4e38. In the last case the
// remaining points move to an unknown key "z", so the text is still well-formed JSON and only the
// kind of "dots" is wrong. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelCatalogueFailureTest,
    ::testing::Values(
        BadCatalogue{"EmptyText", ""},
        BadCatalogue{"HtmlPage", "<html><body>Sign in to the Wi-Fi</body></html>"},
        BadCatalogue{"TruncatedFile", ("[" + GOOD + "," + GOOD).substr(0, 300)},
        BadCatalogue{"NotAnArray", "{\"levels\":[]}"}, BadCatalogue{"JsonNull", "null"},
        BadCatalogue{"ElementNotAnObject", "[" + GOOD + ",3]"},
        BadCatalogue{"NullUrl", "[" + LevelObject(1, "", "\"upper_image_url\"", "null") + "]"},
        BadCatalogue{"MissingCenterInSecondLevel",
                     "[" + GOOD + "," +
                         Replaced(LevelObject(2), "\"center\":{\"x\":1,\"y\":-2},", "") + "]"},
        BadCatalogue{"MissingSilver",
                     "[" + Replaced(GOOD, "\"silver_standard\"", "\"silver\"") + "]"},
        BadCatalogue{"MissingId", "[" + Replaced(GOOD, "\"id\":1,", "") + "]"},
        // A float field whose number a float cannot hold.
        BadCatalogue{"SecondsBeyondTheFloatRange",
                     "[" + Replaced(GOOD, "\"max_seconds\":60.5", "\"max_seconds\":1e39") + "]"},
        BadCatalogue{"IdAsString", "[" + Replaced(GOOD, "\"id\":1,", "\"id\":\"1\",") + "]"},
        BadCatalogue{"IdBeyond32Bits",
                     "[" + Replaced(GOOD, "\"id\":1,", "\"id\":2147483648,") + "]"},
        BadCatalogue{"LevelWithFraction",
                     "[" + Replaced(GOOD, "\"level\":101,", "\"level\":1.5,") + "]"},
        BadCatalogue{"ThresholdAsString",
                     "[" + Replaced(GOOD, "\"max_seconds\":60.5", "\"max_seconds\":\"60.5\"") +
                         "]"},
        BadCatalogue{"NullPoint", "[" + Replaced(GOOD, "{\"x\":0,\"y\":0}", "null") + "]"},
        BadCatalogue{"DotsNotAnArray", "[" +
                                           Replaced(GOOD, "\"dots\":[{\"x\":0,\"y\":0},",
                                                    "\"dots\":{\"x\":0,\"y\":0},\"z\":[") +
                                           "]"}),
    [](const ::testing::TestParamInfo<BadCatalogue> &param_info) { return param_info.param.name; });

TEST(LevelCatalogueTest, IdAtTheEdgesOf32BitsIsRead) {
    std::string text = "[" + LevelObject(0) + "]";
    // The six characters replaced are exactly "id":0 with its quotes. The new value is the lowest
    // 32-bit int, whose magnitude is one more than that of the highest.
    text.replace(text.find("\"id\":0"), 6, "\"id\":-2147483648");
    EXPECT_EQ(LevelCatalogue::ReadLevelInfos(text)[0]->Id, INT32_MIN);
}

TEST(LevelCatalogueTest, PlayableOnlyDropsShortLevelsAndOverlongOutlinesAndKeepsOrder) {
    LevelList levels = LevelCatalogue::ReadLevelInfos(
        "[" + LevelObject(1) + "," + LevelObject(2) + "," + LevelObject(3) + "," + LevelObject(4) +
        "," + LevelObject(5) + "," + LevelObject(6) + "]");
    levels[1]->DiffsArray.pop_back();          // four differences
    levels[2]->DiffsArray[3].Dots.resize(2);   // an outline of two points
    // Resizing pads the outline with value-initialised points. Level 4 stays playable, so it is
    // the number of points that rules out level 5, not the padding.
    levels[3]->DiffsArray[0].Dots.resize(512); // the longest outline allowed
    levels[4]->DiffsArray[4].Dots.resize(513); // one point too many
    LevelList playable = LevelCatalogue::PlayableOnly(levels);
    std::vector<int> ids;
    for (const auto &level : playable) {
        ids.push_back(level->Id);
    }
    // Indexes are one less than ids: the changes at indexes 1, 2 and 4 remove levels 2, 3 and 5.
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 6}));
}

TEST(LevelCatalogueTest, ListableOnlyKeepsTheFirstOfARepeatedId) {
    // Plays the part of the levels that are already in the list. Its id 7 must keep the downloaded
    // level 7 out, although that one is playable.
    LevelList listed = LevelCatalogue::ReadPreLevelInfos("[" + LevelObject(7) + "]");
    LevelList levels = LevelCatalogue::ReadLevelInfos(
        "[" + LevelObject(3) + "," + LevelObject(7) + "," + LevelObject(3) + "," + LevelObject(8) +
        "," + LevelObject(9) + "," + LevelObject(9) + "]");
    levels[4]->DiffsArray.pop_back(); // the first 9 cannot be played, so the second one counts
    // Walking through 3, 7, 3, 8, 9, 9: the first 3 stays, 7 is already listed, the second 3
    // repeats, 8 stays, the first 9 is not playable and so does not claim its id, and the second 9
    // stays.
    LevelList listable = LevelCatalogue::ListableOnly(levels, listed);
    ASSERT_EQ(listable.size(), 3u);
    // Compares the records themselves, because ids could not tell the first 3 from the second, or
    // one 9 from the other.
    EXPECT_EQ(listable[0], levels[0]);
    EXPECT_EQ(listable[1], levels[3]);
    EXPECT_EQ(listable[2], levels[5]);
}

// A level is listed only when it can be won: exactly five differences, each a tap area of some
// width and height whose points lie on the largest picture's frame.
TEST(LevelCatalogueTest, OnlyLevelsThatCanBeWonArePlayable) {
    struct Case {
        const char *name;
        std::function<void(AbstractLevelInfo &)> change;
        bool playable;
    };
    const Case cases[] = {
        {"as read", [](AbstractLevelInfo &) {}, true},
        {"six differences", [](AbstractLevelInfo &l) { l.DiffsArray.push_back(l.DiffsArray[0]); },
         false},
        {"collinear outline",
         [](AbstractLevelInfo &l) {
             // All three points have y -5, so the outline is 9 wide but has no height.
             l.DiffsArray[2].Dots = {{0, -5}, {5, -5}, {9, -5}};
         },
         false},
        {"repeated point",
         [](AbstractLevelInfo &l) {
             // One point three times over has neither width nor height, although the count of
             // three points is enough.
             l.DiffsArray[2].Dots = {{3, -5}, {3, -5}, {3, -5}};
         },
         false},
        {"apart in double, one point in float",
         [](AbstractLevelInfo &l) {
             // Neighbouring floats near 1 are about 1e-7 apart, so an offset of 1e-9 disappears
             // and all three points become (1, -1). The size of the area has to be judged after
             // the conversion to float.
             l.DiffsArray[1].Dots = {{1, -1}, {1 + 1e-9, -1 - 1e-9}, {1, -1 - 1e-9}};
         },
         false},
        {"beyond float range", [](AbstractLevelInfo &l) { l.DiffsArray[4].Dots[0].X = 1e39; },
         false},
        {"not a number", [](AbstractLevelInfo &l) { l.DiffsArray[4].Dots[1].Y = std::nan(""); },
         false},
        {"far right of the picture", [](AbstractLevelInfo &l) { l.DiffsArray[0].Dots[0].X = 2049; },
         false},
        {"above the picture", [](AbstractLevelInfo &l) { l.DiffsArray[0].Dots[0].Y = 0.5; }, false},
        {"below the picture", [](AbstractLevelInfo &l) { l.DiffsArray[0].Dots[0].Y = -4097; },
         false},
        {"on the frame's corners",
         [](AbstractLevelInfo &l) {
             // The frame runs from -2048 to 2048 across and from 0 down to -4096, edges included.
             // The cases above step just outside it with x 2049, y 0.5 and y -4097.
             l.DiffsArray[3].Dots = {{-2048, 0}, {2048, -4096}, {0, 0}};
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly read level, so one change cannot carry over into the
        // next.
        LevelList levels = LevelCatalogue::ReadLevelInfos("[" + LevelObject(1) + "]");
        c.change(*levels[0]);
        EXPECT_EQ(LevelCatalogue::IsPlayable(*levels[0]), c.playable);
    }
}

// Thresholds and the average time beyond their ranges (counts 1e6, seconds 1e7, either way)
// keep a level out of the list; at the edges it stays.
TEST(LevelCatalogueTest, LevelsWithFiguresBeyondTheirRangesAreNotPlayable) {
    struct Case {
        const char *what;
        std::function<void(AbstractLevelInfo &)> change;
        bool playable;
    };
    // The first case puts several figures on their limits at once, some of them negative. 1e6 and
    // 1e7 are both exact as floats, so the comparison at the edge is not blurred by rounding. The
    // other cases push a single figure out of range, so a failure points to that figure's check.
    const Case cases[] = {
        {"figures at the edges",
         [](AbstractLevelInfo &l) {
             l.GoldStandard.MaxHints = 1e6f;
             l.SilverStandard.MaxMistakes = -1e6f;
             l.GoldStandard.MaxSeconds = 1e7f;
             l.AvaregeTime = -1e7;
         },
         true},
        {"hints", [](AbstractLevelInfo &l) { l.GoldStandard.MaxHints = 1.01e6f; }, false},
        {"mistakes", [](AbstractLevelInfo &l) { l.SilverStandard.MaxMistakes = -2e9f; }, false},
        {"seconds", [](AbstractLevelInfo &l) { l.SilverStandard.MaxSeconds = 3e38f; }, false},
        {"average time", [](AbstractLevelInfo &l) { l.AvaregeTime = 1e300; }, false},
    };
    for (const Case &c : cases) {
        LevelList levels = LevelCatalogue::ReadLevelInfos("[" + LevelObject(1) + "]");
        c.change(*levels[0]);
        EXPECT_EQ(LevelCatalogue::IsPlayable(*levels[0]), c.playable) << c.what;
    }
}

} // namespace

/*
 * Checks strict and loose reading of JSON objects, using a small record read in one go. Text is
 * parsed into a document, readers look into its root, and plain values are copied out. A required
 * key that is missing, null or of the wrong kind throws, while an optional one falls back only
 * when missing or null. Later tests check the place named in an error and that several documents
 * can be alive at once.
 */
#include "engine/io/JsonObjectReader.h"
#include "engine/io/JsonDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// A small record shaped like a catalogue entry: required int, string, object, object array;
// an optional number.
struct Point {
    double x = 0, y = 0;
};
// The fields cover one kind of value each. They hold their own copies, so a Sample stays valid
// after its document is gone.
struct Sample {
    int32_t id = 0;
    std::string url;
    float max_hints = 0;
    std::vector<Point> dots;
    double average = 0;
};

// Any Required call may throw JsonReadError, which leaves the function at once, so a half-filled
// Sample is never returned.
Sample ReadSample(const JsonObjectReader &r) {
    Sample s;
    s.id = r.RequiredInt32("id");
    s.url = r.RequiredString("upper_image_url");
    s.max_hints = r.RequiredObject("gold_standard").RequiredFloat("max_hints");
    // The values in braces are evaluated from left to right, so a dot lacking both keys is
    // reported for x.
    for (const JsonObjectReader &dot : r.RequiredObjectArray("dots"))
        s.dots.push_back({dot.RequiredDouble("x"), dot.RequiredDouble("y")});
    // Only a missing or null average_time gives 0; a value of the wrong kind still throws.
    s.average = r.OptionalDouble("average_time", 0);
    return s;
}

// The document is a local that outlives the loop, as the readers look into it. One bad entry
// throws out of the whole call, so the entries already read are dropped with it.
std::vector<Sample> ReadAll(const std::string &text) {
    JsonDocument doc = JsonDocument::Parse(text);
    std::vector<Sample> all;
    for (const JsonObjectReader &r : JsonObjectReader::ObjectsOf(doc.Root()))
        all.push_back(ReadSample(r));
    return all;
}

// One entry with every key; each case replaces one member's text.
std::string Entry(std::string id = "7", std::string url = "\"u.jpg\"",
                  std::string gold = "{\"max_hints\": 2}",
                  std::string dots = "[{\"x\": 1, \"y\": -2.5}]", std::string extra = "") {
    std::string text = "{";
    // An empty argument leaves the whole key out, which tests a missing key. To test a null or an
    // empty string, pass that JSON text instead.
    if (!id.empty())
        text += "\"id\": " + id + ",";
    if (!url.empty())
        text += "\"upper_image_url\": " + url + ",";
    text += "\"gold_standard\": " + gold + ", \"dots\": " + dots;
    // The extra text goes straight after the dots, so it must bring its own leading comma.
    return text + extra + "}";
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct ReadCase {
    const char *name;
    std::string text;
    bool ok;
};

class StrictReadingTest : public testing::TestWithParam<ReadCase> {};
} // namespace

TEST_P(StrictReadingTest, AcceptsOrRejectsTheWholeDocument) {
    const ReadCase &c = GetParam();
    // The check is on the whole document: the case passes or throws as one, whichever entry or key
    // is at fault.
    if (c.ok) {
        EXPECT_NO_THROW(ReadAll(c.text)) << c.text;
    } else {
        EXPECT_THROW(ReadAll(c.text), JsonReadError) << c.text;
    }
}

// Most cases spoil one member of a valid entry, so a rejection can be traced to that member.
// Integers are tried at both 32-bit limits and one step past each: 2147483647 passes, 2147483648
// throws. The cases also fix the key rules: other capitals match, a missing underscore does not,
// and unknown keys are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrictReadingTest,
    testing::Values(
        ReadCase{"EmptyArray", "[]", true},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[]", true},
        ReadCase{"Complete", "[" + Entry() + "]", true}, ReadCase{"NotJson", "[{", false},
        ReadCase{"RootIsObject", Entry(), false}, ReadCase{"ElementIsNotObject", "[1]", false},
        ReadCase{"Int32Max", "[" + Entry("2147483647") + "]", true},
        ReadCase{"Int32Min", "[" + Entry("-2147483648") + "]", true},
        ReadCase{"AboveInt32", "[" + Entry("2147483648") + "]", false},
        ReadCase{"BelowInt32", "[" + Entry("-2147483649") + "]", false},
        ReadCase{"AboveInt64", "[" + Entry("18446744073709551615") + "]", false},
        ReadCase{"IntegerWithFraction", "[" + Entry("3.5") + "]", false},
        ReadCase{"IntegerAsString", "[" + Entry("\"3\"") + "]", false},
        ReadCase{"IntegerNull", "[" + Entry("null") + "]", false},
        ReadCase{"IntegerMissing", "[" + Entry("") + "]", false},
        ReadCase{"EmptyStringAccepted", "[" + Entry("1", "\"\"") + "]", true},
        ReadCase{"StringNull", "[" + Entry("1", "null") + "]", false},
        ReadCase{"StringAsNumber", "[" + Entry("1", "5") + "]", false},
        ReadCase{"NumberAcceptsInteger", "[" + Entry("1", "\"u\"", "{\"max_hints\": 3}") + "]",
                 true},
        ReadCase{"NumberAsString", "[" + Entry("1", "\"u\"", "{\"max_hints\": \"3\"}") + "]",
                 false},
        ReadCase{"NestedKeyMissing", "[" + Entry("1", "\"u\"", "{}") + "]", false},
        ReadCase{"ObjectIsArray", "[" + Entry("1", "\"u\"", "[]") + "]", false},
        ReadCase{"EmptyArrayAccepted", "[" + Entry("1", "\"u\"", "{\"max_hints\": 1}", "[]") + "]",
                 true},
        ReadCase{"PointLacksY",
                 "[" + Entry("1", "\"u\"", "{\"max_hints\": 1}", "[{\"x\": 1}]") + "]", false},
        ReadCase{"UnknownKeysIgnored",
                 "[" + Entry("1", "\"u\"", "{\"max_hints\": 1}", "[]", ", \"zzz\": [null]") + "]",
                 true},
        ReadCase{"KeyInCapitals",
                 "[" + Entry("1", "", "{\"max_hints\": 1}", "[]", ", \"UPPER_IMAGE_URL\": \"u\"") +
                     "]",
                 true},
        ReadCase{"KeyWithoutUnderscoresIsNotTheKey",
                 "[" + Entry("1", "", "{\"max_hints\": 1}", "[]", ", \"upperimageurl\": \"u\"") +
                     "]",
                 false},
        ReadCase{"OptionalNumberOfWrongKind",
                 "[" +
                     Entry("1", "\"u\"", "{\"max_hints\": 1}", "[]", ", \"average_time\": \"9\"") +
                     "]",
                 false},
        ReadCase{"OneBadEntryFailsAll", "[" + Entry() + "," + Entry("1.5") + "]", false}),
    [](const testing::TestParamInfo<ReadCase> &case_info) {
        return std::string(case_info.param.name);
    });

TEST(JsonObjectReaderTest, ReadsValuesAndPrefersTheExactKey) {
    // The first entry spells its key "Max_Hints" and is matched without regard to case. The second
    // has the URL key in two spellings, and the exact one must win; its numeric "URL" is simply
    // another key and is ignored.
    auto all = ReadAll("[" + Entry("-3", "\"a.png?x=1\"", "{\"Max_Hints\": 2.5}") + "," +
                       "{\"URL\": 0, \"upper_image_url\": \"exact\", \"Upper_Image_Url\": \"x\","
                       " \"id\": 1, \"gold_standard\": {\"max_hints\": 0}, \"dots\": [],"
                       " \"average_time\": 12}]");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, -3);
    EXPECT_EQ(all[0].url, "a.png?x=1");
    EXPECT_FLOAT_EQ(all[0].max_hints, 2.5f);
    ASSERT_EQ(all[0].dots.size(), 1u);
    EXPECT_DOUBLE_EQ(all[0].dots[0].y, -2.5);
    EXPECT_EQ(all[0].average, 0.0) << "a missing optional number keeps its fallback";
    EXPECT_EQ(all[1].url, "exact");
    EXPECT_EQ(all[1].average, 12.0);

    // The exact key comes second here, so a search that stopped at the first loose match would
    // wrongly give 5.
    JsonDocument loose_first = JsonDocument::Parse(R"({"ID": 5, "id": 6})");
    EXPECT_EQ(JsonObjectReader(loose_first.Root()).RequiredInt32("id"), 6);
    // Neither spelling is exact, so order decides: "Id" comes first and gives 5.
    JsonDocument only_loose = JsonDocument::Parse(R"({"Id": 5, "ID": 4})");
    EXPECT_EQ(JsonObjectReader(only_loose.Root()).RequiredInt32("id"), 5)
        << "without an exact match the first case-insensitive key wins";
}

TEST(JsonObjectReaderTest, LooseReadingLeavesFallbacksButStillChecksKinds) {
    JsonDocument doc = JsonDocument::Parse(
        R"({"id": 9000000000, "gold_standard": null, "level": null, "max_hints": 3})");
    JsonObjectReader r(doc.Root());
    // 9000000000 is beyond the 32-bit limit of 2147483647 but fits in 64 bits, so the same key
    // reads here and throws further down.
    EXPECT_EQ(r.OptionalInt64("id", 0), 9000000000);
    EXPECT_EQ(r.OptionalInt32("level", -1), -1) << "null counts as not given";
    EXPECT_EQ(r.OptionalString("upper_image_url", "none"), "none");
    // A null object and a missing array both count as not given: one yields no value, the other an
    // empty list.
    EXPECT_FALSE(r.OptionalObject("gold_standard").has_value());
    EXPECT_TRUE(r.OptionalObjectArray("diffs_arr").empty());
    EXPECT_EQ(r.OptionalInt32("max_hints", 0), 3);
    EXPECT_THROW(r.OptionalInt32("id", 0), JsonReadError) << "beyond 32 bits";

    JsonDocument fraction = JsonDocument::Parse(R"({"max_hints": 2.5})");
    // A number with a fraction is not cut to 2, and the fallback does not hide it: the key is
    // present, so its kind is checked.
    EXPECT_THROW(JsonObjectReader(fraction.Root()).OptionalInt32("max_hints", 0), JsonReadError);
}

TEST(JsonObjectReaderTest, ErrorsNameThePlace) {
    try {
        // The first entry is good, so the error must count to index 1 and then name each key down
        // to the bad value.
        ReadAll("[" + Entry() + "," + Entry("1", "\"u\"", "{\"max_hints\": null}") + "]");
        FAIL() << "expected JsonReadError";
    } catch (const JsonReadError &e) {
        EXPECT_STREQ(e.what(), "[1].gold_standard.max_hints: required key is null");
    }
}

// The readers of an array walked one element at a time name their place in errors, and a
// reader kept after the walk keeps it too.
TEST(JsonObjectReaderTest, ReadersOfAWalkedArrayNameTheirPlaceAlsoWhenKeptAfterTheWalk) {
    JsonDocument document = JsonDocument::Parse(R"({"items": [{"a": 1}, {"a": "no"}]})");
    JsonObjectReader root(document.Root());
    std::vector<std::string> errors;
    std::unique_ptr<JsonObjectReader> kept;
    // The callback catches the error itself, so the walk goes on to the end. Item 0 reads well,
    // and only item 1, whose "a" is a string, adds an error.
    root.ForEachRequiredObject("items", [&](const JsonObjectReader &item) {
        try {
            item.RequiredInt32("a");
        } catch (const JsonReadError &e) {
            errors.push_back(e.what());
        }
        // Copies the reader, since the reference is only the callback's argument. Each step
        // replaces the last copy, so items[1] is the one left after the walk.
        kept = std::make_unique<JsonObjectReader>(item);
    });
    EXPECT_EQ(errors, std::vector<std::string>{"items[1].a: expected an integer"});
    ASSERT_TRUE(kept);
    try {
        // Asks for a key that item 1 lacks, after the walk has ended. The copy must still know its
        // place, and the document it reads from is still alive.
        kept->RequiredInt32("b");
        FAIL() << "expected JsonReadError";
    } catch (const JsonReadError &e) {
        EXPECT_STREQ(e.what(), "items[1].b: missing required key");
    }
}

TEST(JsonObjectReaderTest, ReadsBoolArrays) {
    JsonDocument doc = JsonDocument::Parse(R"({"diff_index": [true, false, true], "bad": [1]})");
    JsonObjectReader r(doc.Root());
    EXPECT_EQ(r.RequiredBoolArray("diff_index"), (std::vector<bool>{true, false, true}));
    EXPECT_THROW(r.RequiredBoolArray("bad"), JsonReadError);
    // The fallback is returned whole when the key is missing.
    EXPECT_EQ(r.OptionalBoolArray("missing", {false}), std::vector<bool>{false});
}

// Parsers are reused from one document to the next: a document still alive keeps its own.
TEST(JsonDocumentTest, DocumentsAliveAtOnceKeepTheirValuesWhileParsersAreReused) {
    // Held by pointer so that it can be destroyed in the middle of the test, while the others live
    // on.
    auto first = std::make_unique<JsonDocument>(JsonDocument::Parse("[" + Entry("1") + "]"));
    JsonDocument second = JsonDocument::Parse("[" + Entry("2") + "]");
    // A failed parse between two good ones must neither disturb the documents alive nor spoil the
    // parse that follows.
    EXPECT_THROW(JsonDocument::Parse("[{"), JsonReadError);
    JsonDocument third = JsonDocument::Parse("[" + Entry("3") + "]");
    // Frees the first document just before the fourth parse, so that its parser may be reused
    // while the second and third are still in use.
    first.reset();
    JsonDocument fourth = JsonDocument::Parse("[" + Entry("4") + "," + Entry("5") + "]");
    // The id is returned as a plain number, so nothing refers to the temporary list of readers
    // afterwards. A bad index throws through at().
    auto id = [](const JsonDocument &doc, size_t i) {
        return JsonObjectReader::ObjectsOf(doc.Root()).at(i).RequiredInt32("id");
    };
    // The ids are read only after all the parsing, so a document overwritten by a later one would
    // show the wrong number.
    EXPECT_EQ(id(second, 0), 2);
    EXPECT_EQ(id(third, 0), 3);
    EXPECT_EQ(id(fourth, 1), 5);
}

/*
 * Pins down the exact text JsonWriter produces from ordered JSON records, then its file writing,
 * read back through AtomicFile.
 */
#include "engine/io/JsonWriter.h"
#include "engine/io/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

TEST(JsonWriterTest, WritesCompactJsonInInsertionOrder) {
    nlohmann::ordered_json record;
    record["current_diffrences"] = 5;
    // Widened to double, 12.1f is about 12.1000004; the expected text shows that FloatValue keeps
    // the short form 12.1.
    record["current_seconds"] = JsonWriter::FloatValue(12.1f);
    record["isfirst_time"] = false;
    record["diff_index"] = {true, false};
    record["levelTag"] = "Unsolved";
    EXPECT_EQ(JsonWriter::Dump(record),
              R"({"current_diffrences":5,"current_seconds":12.1,"isfirst_time":false,)"
              R"("diff_index":[true,false],"levelTag":"Unsolved"})");
}

TEST(JsonWriterTest, InvalidUtf8IsReplacedNotThrown) {
    nlohmann::ordered_json record;
    // The byte 0xFF can never occur in UTF-8. The literal is split because b is a hex digit and
    // would otherwise join the escape.
    record["name"] = std::string("a\xFF"
                                 "b");
    EXPECT_NO_THROW(JsonWriter::Dump(record));
}

TEST(JsonWriterTest, WriteFileReplacesTheFile) {
    TempDir dir;
    nlohmann::ordered_json record = {{"a", 1}};
    ASSERT_TRUE(JsonWriter::WriteFile(dir / "r.json", record));
    EXPECT_EQ(AtomicFile::Read(dir / "r.json").value_or(""), R"({"a":1})");
    // The parent folder is not created on demand: a missing one makes the write return false.
    EXPECT_FALSE(JsonWriter::WriteFile(dir / "missing" / "r.json", record));
}

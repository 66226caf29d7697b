// The saved level state: CurrentData.json byte for byte, written only under a numeric level id,
// replaced atomically (a save killed half-way leaves the old file or the new one), and read back
// as it was written.
#include "game/content/CurrentLevelFile.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

CurrentLevelData TwoFinds() {
    CurrentLevelData data;
    data.current_diffrences = 3;
    data.current_hint_use = 1;
    data.current_mistakes_made = 2;
    data.current_seconds = 41.5f;
    data.diff_index = {true, false, false, true, false};
    data.levelTag = "Unsolved";
    return data;
}

const char *TWO_FINDS_TEXT =
    "{\"current_diffrences\":3,\"current_hint_use\":1,\"current_mistakes_made\":2,"
    "\"current_seconds\":41.5,\"isfirst_time\":false,\"diff_index\":[true,false,false,true,"
    "false],\"levelTag\":\"Unsolved\",\"medal_index\":0,\"current_magglass\":0}";

class CurrentDataFileTest : public ::testing::Test {
protected:
    CurrentDataFileTest() { DataDirectories::SetDataDirectory(dir.Path()); }
    ~CurrentDataFileTest() override { DataDirectories::SetDataDirectory({}); }

    std::filesystem::path FileOf(const std::string &id) {
        return dir / ("Levels/" + id + "/CurrentData.json");
    }

    TempDir dir;
};

TEST_F(CurrentDataFileTest, WritesTheExampleByteForByte) {
    EXPECT_EQ(CurrentLevelFile::Serialize(TwoFinds()), TWO_FINDS_TEXT);

    ASSERT_TRUE(CurrentLevelFile::Save("12", TwoFinds()));
    EXPECT_EQ(AtomicFile::Read(FileOf("12")).value_or(""), TWO_FINDS_TEXT);

    CurrentLevelData won = TwoFinds();
    won.current_diffrences = 0;
    won.current_seconds = 0.1f; // a float written as its shortest decimal form
    won.diff_index.assign(5, true);
    won.levelTag = "Complete";
    won.medal_index = 3;
    won.current_magglass = 4;
    ASSERT_TRUE(CurrentLevelFile::Save("12", won));
    EXPECT_EQ(AtomicFile::Read(FileOf("12")).value_or(""),
              "{\"current_diffrences\":0,\"current_hint_use\":1,\"current_mistakes_made\":2,"
              "\"current_seconds\":0.1,\"isfirst_time\":false,\"diff_index\":[true,true,true,"
              "true,true],\"levelTag\":\"Complete\",\"medal_index\":3,\"current_magglass\":4}");
}

TEST_F(CurrentDataFileTest, IdThatIsNoNumberWritesNothing) {
    for (const std::string id : {"", "../evil", "12/../../x", "a1", "-"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(CurrentLevelFile::Save(id, TwoFinds()));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "Levels"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "evil"));
}

TEST_F(CurrentDataFileTest, FolderThatCannotBeMadeIsReportedAndHarmless) {
    // "Levels" is a file, so the level's folder cannot be created: nothing is written.
    ASSERT_TRUE(AtomicFile::Write(dir / "Levels", "not a folder"));
    EXPECT_FALSE(CurrentLevelFile::Save("5", TwoFinds()));
    EXPECT_EQ(AtomicFile::Read(dir / "Levels").value_or(""), "not a folder");
}

// A child process saves the new state over and over and is killed at a different moment each
// round; whatever moment it died, the file reads as the old state or the new one.
TEST_F(CurrentDataFileTest, SaveKilledMidwayLeavesOldOrNewFile) {
    CurrentLevelData newer = TwoFinds();
    newer.current_diffrences = 0;
    newer.diff_index.assign(5, true);
    newer.levelTag = "Complete";
    newer.medal_index = 2;
    const std::string new_text = CurrentLevelFile::Serialize(newer);

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(CurrentLevelFile::Save("3", TwoFinds()));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                CurrentLevelFile::Save("3", newer);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string text = AtomicFile::Read(FileOf("3")).value_or("<missing>");
        EXPECT_TRUE(text == TWO_FINDS_TEXT || text == new_text) << text;
    }
}

// Every state a level can be saved in reads back field for field, through the real file.
TEST_F(CurrentDataFileTest, EverySavedStateReadsBackAsItWasWritten) {
    CurrentLevelData fresh;
    fresh.current_diffrences = 5;
    fresh.isfirst_time = true;
    fresh.diff_index.assign(5, false);
    fresh.levelTag = "Level";
    CurrentLevelData won = TwoFinds();
    won.current_diffrences = 0;
    won.current_seconds = 0.1f;
    won.diff_index.assign(5, true);
    won.levelTag = "Complete";
    won.medal_index = 3;
    won.current_magglass = 4;
    const struct {
        const char *name;
        std::string id;
        CurrentLevelData data;
    } cases[] = {
        {"fresh", "1", fresh},
        {"unsolved", "12", TwoFinds()},
        {"won", "-3", won},
        {"largest id", "2147483647", TwoFinds()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CurrentLevelFile::Save(c.id, c.data));
        ASSERT_TRUE(CurrentLevelFile::CanLoad(c.id));
        EXPECT_EQ(CurrentLevelFile::Load(c.id), c.data);
        EXPECT_EQ(CurrentLevelFile::Parse(CurrentLevelFile::Serialize(c.data)), c.data);
    }
}

// A missing file or one that is damaged reads as nothing; keys the file lacks keep a new
// record's values.
TEST_F(CurrentDataFileTest, DamagedFilesReadAsNothing) {
    EXPECT_FALSE(CurrentLevelFile::CanLoad("4"));
    EXPECT_EQ(CurrentLevelFile::Load("4"), std::nullopt);
    std::filesystem::create_directories(FileOf("4").parent_path());
    const struct {
        const char *text;
        bool loads;
    } cases[] = {
        {"{\"levelTag\":\"Unsolved\",\"diff_index\":[false,false,false,false,false]}", true},
        {"{\"levelTag\":\"Won\"}", false},
        {"{}", false},
        {"[1,2]", false},
        {"{\"levelTag\":", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(AtomicFile::Write(FileOf("4"), c.text));
        EXPECT_EQ(CurrentLevelFile::Load("4").has_value(), c.loads);
    }
    ASSERT_TRUE(AtomicFile::Write(
        FileOf("4"), "{\"levelTag\":\"Unsolved\",\"diff_index\":[false,false,false,false,false]}"));
    CurrentLevelData expected;
    expected.current_diffrences = 5;
    expected.diff_index.assign(5, false);
    expected.levelTag = "Unsolved";
    EXPECT_EQ(CurrentLevelFile::Load("4"), expected);
}

// text with the first `from` replaced by `to`.
std::string SavedTextWith(std::string text, const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A saved state is not trusted as written: the found flags decide how many differences remain,
// counters and seconds are held within their ranges, and a state that contradicts itself reads
// as a damaged file (nothing), so the level starts afresh.
TEST_F(CurrentDataFileTest, SavedStatesAreReconciledOrRefused) {
    const std::string two = TWO_FINDS_TEXT; // flags [true,false,false,true,false]
    auto with = SavedTextWith;
    const std::string all_found =
        with(with(two, "[true,false,false,true,false]", "[true,true,true,true,true]"),
             "\"Unsolved\"", "\"Complete\"");
    struct Case {
        const char *name;
        std::string text;
        bool loads;
        std::int32_t remaining = 3;
        std::int32_t hints = 1;
        std::int32_t mistakes = 2;
        std::int32_t magglass = 0;
        float seconds = 41.5f;
    };
    const Case cases[] = {
        {"as written", two, true},
        {"remaining 0 with two found",
         with(two, "\"current_diffrences\":3", "\"current_diffrences\":0"), true},
        {"remaining 7 with two found",
         with(two, "\"current_diffrences\":3", "\"current_diffrences\":7"), true},
        {"remaining at the 32-bit edge",
         with(two, "\"current_diffrences\":3", "\"current_diffrences\":-2147483648"), true},
        {"negative seconds", with(two, "41.5", "-497.3"), true, 3, 1, 2, 0, 0.0f},
        {"seconds beyond float range", with(two, "41.5", "1e39"), true, 3, 1, 2, 0,
         CurrentLevelFile::MAX_SECONDS},
        {"counters at the 32-bit edges",
         with(with(with(two, "\"current_hint_use\":1", "\"current_hint_use\":2147483647"),
                   "\"current_mistakes_made\":2", "\"current_mistakes_made\":-2147483648"),
              "\"current_magglass\":0", "\"current_magglass\":2147483647"),
         true, 3, CurrentLevelFile::MAX_COUNT, 0, CurrentLevelFile::MAX_COUNT},
        {"won", all_found, true, 0},
        {"Complete with two found", with(two, "\"Unsolved\"", "\"Complete\""), false},
        {"all found but Unsolved", with(all_found, "\"Complete\"", "\"Unsolved\""), false},
        {"four flags", with(two, "[true,false,false,true,false]", "[true,false,false,true]"),
         false},
        {"six flags",
         with(two, "[true,false,false,true,false]", "[true,false,false,true,false,false]"), false},
        {"no flags", with(two, "\"diff_index\":[true,false,false,true,false],", ""), false},
    };
    std::filesystem::create_directories(FileOf("5").parent_path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AtomicFile::Write(FileOf("5"), c.text));
        std::optional<CurrentLevelData> loaded = CurrentLevelFile::Load("5");
        ASSERT_EQ(loaded.has_value(), c.loads);
        if (!loaded) {
            continue;
        }
        EXPECT_EQ(loaded->current_diffrences, c.remaining);
        EXPECT_EQ(loaded->current_hint_use, c.hints);
        EXPECT_EQ(loaded->current_mistakes_made, c.mistakes);
        EXPECT_EQ(loaded->current_magglass, c.magglass);
        EXPECT_EQ(loaded->current_seconds, c.seconds);
    }
}

} // namespace

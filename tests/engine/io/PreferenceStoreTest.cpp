/*
 * Exercises the SQLite-backed store by closing and reopening it on a file in a temporary folder,
 * so that what is read back came from disk and not from the object that wrote it. Further cases
 * kill a writing process, damage the file before opening, and deny the store a folder altogether.
 * ErrorLines captures what is logged meanwhile, since a recovery or a fall back to memory must be
 * reported exactly once.
 */
#include "engine/io/PreferenceStore.h"
#include "engine/io/DataDirectories.h"
#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Collects error lines for the life of the object.
class ErrorLines {
public:
    // The sink keeps a pointer to this object, so the object must stay where it was built until
    // its destructor has replaced the sink. Lines below Error are dropped, which lets the tests
    // count failures exactly.
    ErrorLines() {
        Log::SetSink([this](LogLevel level, const std::string &line) {
            if (level == LogLevel::Error)
                lines.push_back(line);
        });
    }
    ~ErrorLines() { Log::SetSink({}); }
    std::vector<std::string> lines;
};

// Lists the databases that were renamed with a ".corrupt-" mark. SQLite may keep -wal and -shm
// companions beside a database; these are skipped so that one damaged store counts once, however
// many files were moved.
std::vector<fs::path> MovedAside(const fs::path &dir) {
    std::vector<fs::path> found;
    for (const auto &entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}
} // namespace

TEST(PreferenceStoreTest, KeepsValuesByKindAcrossReopen) {
    TempDir dir;
    const std::string hostile_key = "x'); DROP TABLE preferences; --";
    {
        // The inner scope destroys this store before the second one opens the same file.
        PreferenceStore store(dir / "prefs.sqlite");
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.SetInt("Level_Progress", -7));
        EXPECT_TRUE(store.SetFloat("average", 12.25f));
        EXPECT_TRUE(store.SetString("name", "Ünïcode \"quoted\""));
        EXPECT_TRUE(store.SetString("empty", ""));
        // The key contains a quote and SQL text. It has to be stored and found as plain data,
        // leaving the table intact for the reads that follow.
        EXPECT_TRUE(store.SetInt(hostile_key, 5));
        EXPECT_TRUE(store.SetInt("Level_Progress", 8)); // overwrite
    }
    PreferenceStore store(dir / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("Level_Progress", 0), 8);
    EXPECT_FLOAT_EQ(store.GetFloat("average", 0), 12.25f);
    EXPECT_EQ(store.GetString("name"), "Ünïcode \"quoted\"");
    // An empty string is a stored value: HasKey finds it and GetString returns it in place of the
    // fallback.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetInt(hostile_key, 0), 5);

    // A key read as another kind, or missing, gives the caller's fallback.
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_FLOAT_EQ(store.GetFloat("Level_Progress", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("average", "none"), "none");
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST(PreferenceStoreTest, DeleteKeyAndDeleteAllAreCommitted) {
    TempDir dir;
    {
        PreferenceStore store(dir / "prefs.sqlite");
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        EXPECT_TRUE(store.DeleteKey("a"));
        // Deleting an absent key counts as success.
        EXPECT_TRUE(store.DeleteKey("never-set"));
    }
    {
        PreferenceStore store(dir / "prefs.sqlite");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        EXPECT_TRUE(store.DeleteAll());
    }
    PreferenceStore store(dir / "prefs.sqlite");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

// A forked child writes rising numbers and reports each over a pipe once the store has accepted
// it; the parent kills it mid-stream and checks that nothing reported was lost.
TEST(PreferenceStoreTest, KeepsEveryAcknowledgedChangeWhenTheWriterIsKilled) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        PreferenceStore store(file);
        // The loop has no normal end: the child leaves through a failed write, with its own exit
        // code, or by being killed.
        for (int32_t i = 1;; ++i) {
            if (!store.SetInt("counter", i) || !store.SetString("last", std::to_string(i)))
                _exit(2);
            // Sent only after both setters returned true, so a number in the pipe stands for two
            // accepted changes. A write this small to a pipe is atomic, so the parent never reads
            // half a number.
            if (write(acks[1], &i, sizeof i) != sizeof i)
                _exit(3);
        }
    }
    // While the parent holds its own copy of the write end, the pipe never reports end of file and
    // the draining loop below would hang.
    close(acks[1]);
    int32_t last_ack = 0;
    int32_t value = 0;
    while (last_ack < 200 && read(acks[0], &value, sizeof value) == sizeof value)
        last_ack = value;
    kill(child, SIGKILL);
    // Numbers still buffered in the pipe at the kill were acknowledged too, so they are drained
    // before last_ack is final.
    while (read(acks[0], &value, sizeof value) == sizeof value)
        last_ack = value;
    close(acks[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Exit codes 2 and 3 mean that the child failed by itself, in which case the test would prove
    // nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    ASSERT_GE(last_ack, 200);

    PreferenceStore store(file);
    int32_t counter = store.GetInt("counter", -1);
    // The writer may have committed one more change than it managed to acknowledge.
    EXPECT_GE(counter, last_ack);
    EXPECT_LE(counter, last_ack + 1);
    std::string last = store.GetString("last");
    // The two values are set separately, so the kill can fall between them. With last_ack 200,
    // counter may be 201 while last is still "200".
    EXPECT_TRUE(last == std::to_string(counter) || last == std::to_string(counter - 1)) << last;
}

// The damage is a plain function pointer, so the lambdas given for it cannot capture anything.
struct DamageCase {
    const char *name;
    void (*damage)(const fs::path &file);
};

class PreferenceStoreDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(PreferenceStoreDamageTest, MovesTheFileAsideWithOneErrorLineAndStartsAnew) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        PreferenceStore store(file);
        // About 30,000 bytes of values make the file long enough for DamagedPages to overwrite its
        // middle, not merely extend it.
        for (int i = 0; i < 300; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    GetParam().damage(file);

    ErrorLines errors;
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("counter", -1), -1);
        EXPECT_TRUE(store.SetInt("counter", 9));
    }
    // The sink was installed after the damage, so this one line comes from the open that found it.
    // The later reopen must add none, which shows that the replacement file is sound.
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(MovedAside(dir.Path()).size(), 1u);

    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("counter", -1), 9);
    EXPECT_EQ(errors.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferenceStoreDamageTest,
    testing::Values(DamageCase{"NotADatabase",
                               [](const fs::path &file) {
                                   std::ofstream(file, std::ios::binary | std::ios::trunc)
                                       << std::string(8192, 'x');
                               }},
                    DamageCase{"DamagedPages",
                               [](const fs::path &file) {
                                   std::fstream f(file,
                                                  std::ios::binary | std::ios::in | std::ios::out);
                                   // The first 4096 bytes, including the SQLite header, stay
                                   // intact, so the file still looks like a database at its start.
                                   // The junk covers bytes 4096 to 16383.
                                   f.seekp(4096);
                                   f << std::string(4096 * 3, '\xAB');
                               }},
                    DamageCase{"DirectoryInTheWay",
                               [](const fs::path &file) {
                                   // A directory cannot be created over an existing file, so the
                                   // database goes first.
                                   fs::remove(file);
                                   fs::create_directory(file);
                               }}),
    [](const testing::TestParamInfo<DamageCase> &case_info) {
        // The name becomes part of the test's name, where GoogleTest does not allow spaces or
        // punctuation.
        return std::string(case_info.param.name);
    });

TEST(PreferenceStoreTest, WithNoUsableFolderItKeepsValuesInMemoryAndSaysSoOnce) {
    TempDir dir;
    // A regular file stands where the parent folder should be, so no folder can be created there.
    std::ofstream(dir / "not-a-folder") << "x";
    ErrorLines errors;
    PreferenceStore store(dir / "not-a-folder" / "prefs.sqlite");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.SetInt("FirstTime", 1));
    EXPECT_EQ(store.GetInt("FirstTime", 0), 1);
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(PreferenceStoreTest, TheSharedStoreLivesInTheDataDirectory) {
    TempDir dir;
    DataDirectories::SetDataDirectory(dir / "data");
    PreferenceStore::Shared().SetInt("Level_Progress", 4);
    EXPECT_EQ(PreferenceStore::Shared().File(), dir / "data" / "preferences.sqlite");
    // Closing makes the next Shared() call open the file again, so the 4 read below comes from
    // disk.
    PreferenceStore::CloseShared();
    EXPECT_TRUE(fs::exists(dir / "data" / "preferences.sqlite"));
    EXPECT_EQ(PreferenceStore::Shared().GetInt("Level_Progress", 0), 4);
    PreferenceStore::CloseShared();
    // Done after closing, so that later tests do not inherit this test's folder.
    DataDirectories::SetDataDirectory({});
}

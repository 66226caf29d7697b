/*
 * Checks that a file is replaced as a whole or not at all, and that failures come back as values
 * carrying a message. The simple cases write and read in one process. The two harder ones fork a
 * child that writes to the parent's file, make it fail or kill it part-way, and let the parent
 * judge what is left. The parent waits for the child before it reads, so the two never use the
 * file at the same time.
 */
#include "engine/io/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Lists every entry, in no set order. The tests compare the list with a single name, so any
// leftover temporary file makes them fail.
std::vector<std::string> Names(const fs::path &dir) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}
} // namespace

TEST(AtomicFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path file = dir / "levels.json";
    // The long content goes first so that an overwrite in place, without cutting the file, would
    // leave old bytes behind "short".
    ASSERT_TRUE(AtomicFile::Write(file, std::string(100000, 'a')));
    ASSERT_TRUE(AtomicFile::Write(file, "short"));
    EXPECT_EQ(AtomicFile::Read(file).value_or("<missing>"), "short");
    ASSERT_TRUE(AtomicFile::Write(file, ""));
    EXPECT_EQ(AtomicFile::Read(file).value_or("<missing>"), "");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"levels.json"});
}

TEST(AtomicFileTest, KeepsBinaryBytes) {
    TempDir dir;
    // The length is given because the text begins with a zero byte; without it the string would
    // end there and be empty. The line ending bytes would reveal any text-mode translation.
    std::string bytes("\0\xFF\r\n\x1A", 5);
    ASSERT_TRUE(AtomicFile::Write(dir / "b.bin", bytes));
    EXPECT_EQ(AtomicFile::Read(dir / "b.bin"), bytes);
}

TEST(AtomicFileTest, FailuresAreValuesWithAMessage) {
    TempDir dir;
    // Write does not create missing parent folders; it fails, and the message names the path.
    IoResult missing_folder = AtomicFile::Write(dir / "no" / "such" / "file.txt", "x");
    EXPECT_FALSE(missing_folder);
    EXPECT_NE(missing_folder.error.find("no/such"), std::string::npos) << missing_folder.error;

    std::string error;
    EXPECT_FALSE(AtomicFile::Read(dir / "missing.txt", &error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    EXPECT_FALSE(AtomicFile::Read(dir.Path(), &error)) << "a directory is not a file";
    EXPECT_FALSE(AtomicFile::Exists(dir.Path()));

    // A directory standing where the file should go cannot be replaced; it stays as it was.
    fs::create_directory(dir / "taken");
    EXPECT_FALSE(AtomicFile::Write(dir / "taken", "x"));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
}

TEST(AtomicFileTest, AFullDiskKeepsTheOldFileAndRemovesTheTemporaryOne) {
    TempDir dir;
    const fs::path file = dir / "CurrentData.json";
    ASSERT_TRUE(AtomicFile::Write(file, "old content"));

    // The size limit and the ignored signal last for the life of a process, so they are set in a
    // child and leave the test runner untouched.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit makes the write fail part-way (EFBIG), as a full disk would.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is 64 KiB and the write 1 MiB, so it starts well and then fails. Unless
        // SIGXFSZ is ignored, crossing the limit would kill the child before Write could report
        // anything.
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        IoResult result = AtomicFile::Write(file, std::string(1 << 20, 'n'));
        // _exit runs no destructors or exit handlers, so the child does not act on its copies of
        // dir and the test runner's state. The exit code carries the verdict to the parent.
        _exit(!result.ok && !result.error.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
    EXPECT_EQ(AtomicFile::Read(file).value_or("<missing>"), "old content");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"CurrentData.json"});
}

TEST(AtomicFileTest, AWriterKilledMidWriteLeavesTheOldOrTheNewContentNeverAMix) {
    TempDir dir;
    const fs::path file = dir / "big.bin";
    const size_t size = 4 << 20;
    ASSERT_TRUE(AtomicFile::Write(file, std::string(size, 'a')));

    for (int round = 0; round < 6; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child rewrites the file without end, starting with 'b' and alternating with 'a',
            // until the parent kills it.
            for (int i = 0;; ++i)
                AtomicFile::Write(file, std::string(size, i % 2 ? 'a' : 'b'));
        }
        // The waits are 5, 12, 19, 26, 33 and 40 ms, so the kills land at different moments of a
        // write.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 7));
        kill(child, SIGKILL);
        // SIGKILL takes effect on its own time; waiting makes sure the writer is gone before the
        // file is read.
        waitpid(child, nullptr, 0);

        // A missing file reads as empty here and fails the size check. Leftover temporary files
        // are not checked, since a killed process cannot clean up.
        std::string content = AtomicFile::Read(file).value_or("");
        ASSERT_EQ(content.size(), size) << "round " << round;
        EXPECT_TRUE(content == std::string(size, 'a') || content == std::string(size, 'b'))
            << "round " << round << ": mixed content";
    }
}

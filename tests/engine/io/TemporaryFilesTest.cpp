// The stand-ins of atomic writes and transfers: their names are recognised, a sweep removes those
// of other (dead) processes anywhere below a folder and keeps this process's own and every file
// that only looks alike.
#include "engine/io/TemporaryFiles.h"
#include "engine/io/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(TemporaryFilesTest, ASweepRemovesOnlyTheStandInsOfOtherProcesses) {
    TempDir dir;
    fs::create_directories(dir / "Levels/3");
    // NameFor yields a name belonging to the running process, which the sweep must spare although
    // IsTemporary accepts it.
    const fs::path own =
        TemporaryFiles::NameFor(dir / "Levels/3/upper_image.png", TemporaryFiles::TRANSFER_SUFFIX);
    // The accepted shape is a leading dot, the file name, a known suffix and two numbers. The
    // second entry lies two folders down, so the sweep has to recurse.
    const std::vector<std::string> strays = {".levels.json.tmp.1.0",
                                             "Levels/3/.upper_image.png.part.77.12"};
    // Each name breaks the shape somewhere: ".levels.json.tmp.1" has one number, ".x.tmp.12.a" a
    // letter for the second, and ".bak" is not a known suffix.
    const std::vector<std::string> keepers = {"levels.json",
                                              ".levels.json.tmp",
                                              ".levels.json.tmp.1",
                                              ".x.tmp.12.a",
                                              "Levels/3/upper_image.png",
                                              "Levels/3/.upper_image.png.bak.77.12",
                                              "tmp.1.2",
                                              "..tmp.1.2.3x"};
    for (const auto &name : strays) {
        ASSERT_TRUE(AtomicFile::Write(dir / name, "stray"));
        EXPECT_TRUE(TemporaryFiles::IsTemporary(dir / name)) << name;
    }
    for (const auto &name : keepers) {
        ASSERT_TRUE(AtomicFile::Write(dir / name, "keep"));
        EXPECT_FALSE(TemporaryFiles::IsTemporary(dir / name)) << name;
    }
    ASSERT_TRUE(AtomicFile::Write(own, "in progress"));
    EXPECT_TRUE(TemporaryFiles::IsTemporary(own));
    EXPECT_TRUE(TemporaryFiles::IsTemporary(
        TemporaryFiles::NameFor(dir / "CurrentData.json", TemporaryFiles::WRITE_SUFFIX)));

    EXPECT_EQ(TemporaryFiles::RemoveStray(dir.Path()), 2);
    for (const auto &name : strays) {
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
    for (const auto &name : keepers) {
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
    EXPECT_TRUE(fs::exists(own)) << "this process's own transfer is under way";
    // A missing folder yields a count of zero, not an exception.
    EXPECT_EQ(TemporaryFiles::RemoveStray(dir / "no such folder"), 0);
}

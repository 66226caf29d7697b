/*
 * Checks where data and resource paths lead, and that folders are made with their parents. The two
 * base folders are static state shared by the whole process: setting a path overrides one, and
 * setting an empty path brings back its default. A test that changes them therefore has to reset
 * them before it ends.
 */
#include "engine/io/DataDirectories.h"
#include "engine/io/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

TEST(DataDirectoriesTest, OverridesAndDefaults) {
    TempDir dir;
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    // The override is cleared after the environment variable is set, so the default is worked out
    // under the temporary folder and not in the user's own.
    DataDirectories::SetDataDirectory({});
    EXPECT_EQ(DataDirectories::DataDirectory(), dir / "glimmerfold");

    DataDirectories::SetDataDirectory(dir / "override");
    EXPECT_EQ(DataDirectories::InData("Levels/-3/CurrentData.json"),
              dir / "override" / "Levels" / "-3" / "CurrentData.json");
    EXPECT_TRUE(DataDirectories::EnsureDataDirectory());
    EXPECT_TRUE(fs::is_directory(dir / "override"));

    DataDirectories::SetResourcesDirectory(dir / "assets");
    EXPECT_EQ(DataDirectories::InResources("pre_levels/1/upper_image"),
              dir / "assets" / "pre_levels" / "1" / "upper_image");
    DataDirectories::SetResourcesDirectory({});
    EXPECT_EQ(DataDirectories::ResourcesDirectory().filename(), "assets");
    // Removes the override so that later tests in this process do not point into this test's
    // folder.
    DataDirectories::SetDataDirectory({});
}

TEST(DataDirectoriesTest, CreateDirectoriesMakesParentsAndReportsAFileInTheWay) {
    TempDir dir;
    EXPECT_TRUE(DataDirectories::CreateDirectories(dir / "Levels" / "12"));
    EXPECT_TRUE(DataDirectories::CreateDirectories(dir / "Levels" / "12")) << "existing is fine";
    ASSERT_TRUE(AtomicFile::Write(dir / "Levels" / "file", "x"));
    // "file" is a regular file, so nothing can be created below it; the failure comes back as a
    // value with a message.
    IoResult blocked = DataDirectories::CreateDirectories(dir / "Levels" / "file" / "sub");
    EXPECT_FALSE(blocked);
    EXPECT_FALSE(blocked.error.empty());
}

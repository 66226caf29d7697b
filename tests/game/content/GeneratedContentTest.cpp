// The content the build generates reads as the game reads it: the built-in catalogue and its
// pictures, and the demo catalogue for the content server.
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "game/content/DisplayerUtils.h"
#include "game/content/LevelCatalogue.h"
#include "game/content/LevelGameDisplayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Runs the catalogues generated under the build directory through the catalogue and picture
// readers, with the directory taken from GLIMMERFOLD_BUILD_DIR. An unset variable becomes an empty
// path. Both tests treat that path, or a catalogue file that does not exist, as a reason to skip,
// so a run without generated content does not fail.
fs::path BuildDir() {
    const char *dir = std::getenv("GLIMMERFOLD_BUILD_DIR");
    return dir ? fs::path(dir) : fs::path();
}

TEST(GeneratedContentTest, EveryBuiltInLevelIsPlayableWithItsThreePictures) {
    fs::path catalogue = BuildDir() / "assets/Prelevels.json";
    if (BuildDir().empty() || !fs::exists(catalogue)) {
        GTEST_SKIP() << "no generated built-in catalogue at " << catalogue;
    }
    LevelList levels = LevelCatalogue::ReadPreLevelInfos(*AtomicFile::Read(catalogue));
    ASSERT_FALSE(levels.empty());
    // The filter only drops levels, so equal sizes mean that none was dropped.
    EXPECT_EQ(LevelCatalogue::PlayableOnly(levels).size(), levels.size());
    // Set only after the ASSERT above, which leaves the test early. The EXPECTs in the loop do
    // not, so the reset at the end is reached.
    DataDirectories::SetResourcesDirectory(BuildDir() / "assets");
    for (const auto &level : levels) {
        for (const char *name : {"upper_image", "lower_image", "preview_image"}) {
            EXPECT_TRUE(DisplayerUtils::LoadResourceTexture(
                LevelGameDisplayer::BuiltInPictureName(level->Id, name),
                name == std::string("preview_image") ? DisplayerUtils::MAX_PREVIEW_PICTURE_SIDE
                                                     : DisplayerUtils::MAX_LEVEL_PICTURE_SIDE))
                << "level " << level->Id << " " << name;
        }
    }
    // Puts back an empty directory so that later tests in this process do not find the build's
    // pictures.
    DataDirectories::SetResourcesDirectory({});
}

TEST(GeneratedContentTest, DemoCatalogueReadsAsADownloadedCatalogue) {
    fs::path catalogue = BuildDir() / "demo-content/apps/glimmerfold/levels_internal.json";
    if (BuildDir().empty() || !fs::exists(catalogue)) {
        GTEST_SKIP() << "no generated demo catalogue at " << catalogue;
    }
    LevelList levels = LevelCatalogue::ReadLevelInfos(*AtomicFile::Read(catalogue));
    EXPECT_FALSE(levels.empty());
}

} // namespace

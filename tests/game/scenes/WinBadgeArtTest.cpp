// The win screen's medal badge as the player meets it after the last find. The three badges are
// decoded only when the screen first draws one: with the built art the badge shows its art; with
// badge files whose data is cut off after a good header it shows its plain placeholder colour, as
// a missing file does, and the level still ends normally.
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/media/ImageDecoder.h"
#include "engine/ui/RectTransform.h"
#include "game/play/GameManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WinBadgeArtTest : public GameSceneTest {
protected:
    // Opens the squares level and finds all five differences, until the badge is up.
    void WinTheSquaresLevel() {
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunUntilJudging();
        GameSceneTouches touches(engine);
        for (int slot = 0; slot < 5; ++slot) {
            touches.Tap(touches.DiffPoint(*Manager(), slot, true));
        }
        ASSERT_TRUE(engine.RunUntil(
            [&] {
                SceneObject *badge = engine.Find("Badge");
                return badge && badge->IsActiveInHierarchy();
            },
            600))
            << "the win screen's badge never showed";
    }
    ::Rect BadgeMiddle() {
        ::Rect badge = engine.Find("Badge")->GetComponent<RectTransform>()->ScreenRect();
        return {badge.x + badge.width / 4, badge.y + badge.height / 4, badge.width / 2,
                badge.height / 2};
    }
};

TEST_F(WinBadgeArtTest, TheBadgeShowsItsArtWhenDrawn) {
    ASSERT_NO_FATAL_FAILURE(UseBuiltArt());
    ASSERT_NO_FATAL_FAILURE(WinTheSquaresLevel());
    EXPECT_GT(ColoursIn(Screenshot(), BadgeMiddle()), 2u) << "a placeholder is one colour";
}

TEST_F(WinBadgeArtTest, ABadgeThatNoLongerDecodesShowsItsPlaceholderColour) {
    const char *build = std::getenv("GLIMMERFOLD_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "CTest sets GLIMMERFOLD_BUILD_DIR to the build folder";
    TempDir resources;
    fs::create_directories(resources / "ui");
    for (const char *name : {"badge_gold", "badge_silver", "badge_bronze"}) {
        std::vector<std::uint8_t> bytes = ImageDecoder::ReadFileBytes(
            (fs::path(build) / "assets/ui" / (std::string(name) + ".png")).string());
        bytes.resize(bytes.size() / 3); // the header and size stay, the pixels are cut off
        ASSERT_TRUE(AtomicFile::Write(resources / "ui" / (std::string(name) + ".png"),
                                      std::string(bytes.begin(), bytes.end())));
    }
    DataDirectories::SetResourcesDirectory(resources.Path());
    ASSERT_NO_FATAL_FAILURE(WinTheSquaresLevel());
    Texture shot = Screenshot();
    EXPECT_EQ(ColoursIn(shot, BadgeMiddle()), 1u);
    // The placeholder colours of the gold, silver and bronze badges.
    const Color shown = PixelAt(shot, BadgeMiddle().Center());
    const Color placeholders[] = {{255, 214, 0, 255}, {191, 191, 199, 255}, {204, 128, 51, 255}};
    EXPECT_TRUE(
        std::any_of(std::begin(placeholders), std::end(placeholders),
                    [&](Color c) { return c.r == shown.r && c.g == shown.g && c.b == shown.b; }))
        << shown.r << ", " << shown.g << ", " << shown.b;
    EXPECT_TRUE(Manager()->IsLevelOver());
}

} // namespace

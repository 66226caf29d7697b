// The menu's finished look as drawn: the bottom bar's buttons show their icon art with a label
// under it (they were plain white boxes), the settings tiles show theirs once the panel opens,
// and a level cell's number sits on a light backing, so it reads on a dark preview.
#include "engine/io/DataDirectories.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/LevelIndex.h"
#include "game/core/SceneTags.h"
#include "game/menu/MenuManager.h"
#include "game/scenes/MenuCanvas.h"
#include "tests/support/Screenshot.h"
#include "tests/support/game/MenuSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

namespace {

class MenuLookTest : public MenuSceneFixture {
protected:
    MenuLookTest() {
        const char *build = std::getenv("GLIMMERFOLD_BUILD_DIR");
        if (build) {
            DataDirectories::SetResourcesDirectory(std::filesystem::path(build) / "assets");
        }
    }
    ~MenuLookTest() override { DataDirectories::SetResourcesDirectory({}); }

    static ::Rect ScreenRectOf(SceneObject &object) {
        return object.GetComponent<RectTransform>()->ScreenRect();
    }
    static size_t ColoursIn(const Texture &shot, const ::Rect &r) {
        std::set<std::uint32_t> colours;
        for (int y = std::max(0, int(r.y)); y < std::min(shot.height, int(r.YMax())); ++y) {
            for (int x = std::max(0, int(r.x)); x < std::min(shot.width, int(r.XMax())); ++x) {
                const std::uint8_t *px = &shot.rgba[(size_t(y) * shot.width + x) * 4];
                colours.insert(std::uint32_t{px[0]} << 16 | std::uint32_t{px[1]} << 8 | px[2]);
            }
        }
        return colours.size();
    }
};

TEST_F(MenuLookTest, BarButtonsShowTheirIconAndLabel) {
    ASSERT_NE(std::getenv("GLIMMERFOLD_BUILD_DIR"), nullptr) << "run through CTest";
    StartUp(3);
    EnterMenu();
    Texture shot = TakeScreenshot(engine);
    const char *buttons[][2] = {{"SettingsButton", "Settings"},
                                {"StatsButton", "Stats"},
                                {"FeedbackButton", "Feedback"},
                                {"QuitButton", "Quit"}};
    for (const auto &[name, label] : buttons) {
        SCOPED_TRACE(name);
        SceneObject *button = engine.Find(name);
        ASSERT_NE(button, nullptr);
        SceneObject *icon = button->FindChild("Icon");
        SceneObject *text = button->FindChild("Text");
        ASSERT_TRUE(icon && text);
        EXPECT_EQ(text->GetComponent<Text>()->text, label);
        ::Rect icon_rect = ScreenRectOf(*icon);
        EXPECT_GT(ColoursIn(shot, icon_rect), 30u) << "drawn art, not a flat box";
        EXPECT_LE(icon_rect.YMax(), ScreenRectOf(*text).y + 1) << "the label sits under the icon";
        EXPECT_GE(ScreenRectOf(*text).YMax(), 0);
        EXPECT_LE(ScreenRectOf(*text).YMax(), engine.MainCamera().ScreenHeight());
    }
}

// The settings panel's art is decoded when the panel first opens, not at start-up, and is on
// screen from the first frame it shows.
TEST_F(MenuLookTest, TheSettingsTilesShowTheirArtWhenThePanelFirstOpens) {
    ASSERT_NE(std::getenv("GLIMMERFOLD_BUILD_DIR"), nullptr) << "run through CTest";
    StartUp(3);
    EnterMenu();
    SceneObject *panel = Menu().settings_canvas.Get();
    ASSERT_NE(panel, nullptr);
    const char *tiles[] = {"SoundEffectsToggle", "MusicToggle", "VibrationToggle",
                           "DoubleTapToggle", "CountersToggle"};
    std::vector<SceneObject *> icons;
    for (const char *name : tiles) {
        icons.push_back(panel->FindDescendant(std::string(name) + "Icon"));
        ASSERT_NE(icons.back(), nullptr) << name;
        EXPECT_TRUE(icons.back()->GetComponent<Image>()->picture.IsEmpty())
            << name << ": decoded while the panel was closed";
    }
    ASSERT_TRUE(Click("SettingsButton"));
    Texture shot = TakeScreenshot(engine);
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_GT(ColoursIn(shot, ScreenRectOf(*icons[i])), 30u)
            << tiles[i] << ": drawn art, not a flat box";
    }
}

// The frame that brings the menu scene in draws it whole: every cell with its number.
TEST_F(MenuLookTest, TheMenusFirstFrameShowsEveryCellWithItsNumber) {
    StartUp(3);
    engine.Scenes().LoadScene(1);
    ASSERT_TRUE(RunUntilScene(1));
    Texture shot = TakeScreenshot(engine);
    for (int position = 0; position < 3; ++position) {
        SCOPED_TRACE(position);
        SceneObject *number = CellObject(position).FindChild("Number");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetComponent<Text>()->text, std::to_string(position + 1));
        EXPECT_GT(ColoursIn(shot, ScreenRectOf(*number)), 2u) << "digits drawn on the backing";
    }
}

TEST_F(MenuLookTest, ACellNumberReadsOnADarkPreview) {
    StartUp(3);
    EnterMenu();
    auto dark = std::make_shared<Texture>();
    dark->width = 216;
    dark->height = 200;
    dark->rgba.assign(size_t(216) * 200 * 4, 0);
    for (size_t i = 3; i < dark->rgba.size(); i += 4) {
        dark->rgba[i] = 255;
    }
    SceneObject &cell = CellObject(0);
    cell.GetComponent<Image>()->picture = Picture::FromTexture(dark);
    Texture shot = TakeScreenshot(engine);
    // Just inside the number's backing, left of the digits: light, whatever the preview.
    ASSERT_NE(cell.FindChild("NumberBacking"), nullptr);
    ::Rect number = ScreenRectOf(*cell.FindChild("Number"));
    ::Rect backing = ScreenRectOf(*cell.FindChild("NumberBacking"));
    EXPECT_NEAR(backing.Center().x, number.Center().x, 1);
    Color px = ScreenPixel(shot, {backing.x + backing.width * 0.12f, backing.Center().y});
    EXPECT_GT(px.r + px.g + px.b, 3 * 190) << px.r << "," << px.g << "," << px.b;
    // The preview itself stays dark beside it.
    Color beside = ScreenPixel(shot, {backing.x - 4, backing.YMax() + 20});
    EXPECT_LT(beside.r + beside.g + beside.b, 60);
}

// The grid builder makes each cell with the card picture and at once gives it its preview. The
// card made for the first cell is kept for the next ones instead of each cell decoding the card
// again on the workers (thousands of decodes nothing shows, with a long catalogue).
TEST_F(MenuLookTest, CellsGivenTheirPreviewAtOnceShareOneCardPicture) {
    StartUp(0);
    EnterMenu();
    SceneObject *grid = engine.FindWithTag(SceneTags::CONTENT);
    ASSERT_NE(grid, nullptr);
    auto make_cell_and_show_a_preview = [&] {
        Image *image = BuildLevelCell(grid)->GetComponent<Image>();
        std::shared_ptr<Texture> card = image->picture.texture;
        image->picture = Picture::FromTexture(std::make_shared<Texture>());
        return card;
    };
    std::weak_ptr<Texture> first = make_cell_and_show_a_preview();
    ASSERT_FALSE(first.expired()) << "the card was dropped with the first cell's picture";
    EXPECT_EQ(make_cell_and_show_a_preview(), first.lock());
}

} // namespace

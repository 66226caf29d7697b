// The whole road of a level through the real scenes, driven by injected touches only: start-up,
// menu, a cell, five finds, the win screen, back to the menu; then "next" from a second level.
#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LevelPreviewDisplayer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/SceneIndices.h"
#include "game/menu/DontDestroy.h"
#include "game/menu/LevelIndex.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayerStats.h"
#include "game/play/GameManager.h"
#include "tests/support/TouchDriver.h"
#include "tests/support/game/ContentFixtures.h"
#include "tests/support/game/AppScenesWorld.h"
#include "tests/support/game/GameSceneTouches.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

class MenuRoadTest : public AppScenesWorld {
protected:

    // Built-in levels 11 and 12, an empty catalogue, "FirstTime" stored: start-up to the menu.
    void StartUpAReturningPlayerWithTwoLevels() {
        WriteBuiltInLevels({11, 12});
        ServeCatalogue("[]");
        PreferenceStore::Shared().SetString("FirstTime", "true");
        engine.Scenes().LoadScene(STARTUP_SCENE_INDEX);
        ASSERT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
        ASSERT_TRUE(RunFramesUntil([&] { return Label() == "Levels remaining: 2"; })) << Label();
    }
    int ActiveScene() { return engine.Scenes().ActiveSceneIndex(); }
    bool RunUntilScene(int index) {
        return RunFramesUntil(
            [&] { return ActiveScene() == index && !engine.Scenes().IsLoading(); });
    }
    DontDestroy &Canvas() { return *DontDestroy::dontDestroy_instance.Get(); }
    LevelPreviewDisplayer &Grid() {
        return *Canvas().Content->GetComponent<LevelPreviewDisplayer>();
    }
    SceneObject &CellObject(int position) { return *Grid().levels.at(position).Get(); }
    LevelIndex &Cell(int position) { return *CellObject(position).GetComponent<LevelIndex>(); }
    std::string Label() { return Canvas().Text->GetComponent<Text>()->text; }
    SceneObject *Button(const std::string &name) { return engine.Find(name); }

    // In the game scene: waits for the regions, taps the five differences on the upper picture,
    // then waits for the win screen.
    void FindAllFive() {
        ASSERT_TRUE(RunFramesUntil([&] {
            GameManager *m = engine.FindObjectOfType<GameManager>();
            return m && m->start_update;
        }));
        GameManager *manager = engine.FindObjectOfType<GameManager>();
        for (int slot = 0; slot < 5; ++slot) {
            game_touches.Tap(game_touches.DiffPoint(*manager, slot, slot % 2 == 0));
        }
        ASSERT_TRUE(RunFramesUntil([&] { return Button("BackButton") != nullptr; }))
            << "the win screen did not open";
    }

    TouchDriver touches{engine};
    GameSceneTouches game_touches{engine};
};

TEST_F(MenuRoadTest, OneLevelFromStartUpToTheMenuAndTheNextLevelAfterASecond) {
    WriteBuiltInLevels({11, 12, 13, 14});
    ServeCatalogue("[]");

    // 1. start-up: the surviving objects, then the menu with every level listed.
    engine.Scenes().LoadScene(STARTUP_SCENE_INDEX);
    ASSERT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
    ASSERT_TRUE(RunFramesUntil([&] { return Label() == "Levels remaining: 4"; })) << Label();
    ASSERT_NE(GameEvents::current.Get(), nullptr);
    ASSERT_EQ(Grid().levels.size(), 4u);
    EXPECT_EQ(CellObject(0).tag, "Level");
    EXPECT_FALSE(Cell(0).medal_UI->IsActiveSelf());
    // A first start shows the help over the menu; the player closes it.
    ASSERT_NE(Button("HelpCloseButton"), nullptr) << "no first-run help";
    touches.TapObject(*Button("HelpCloseButton"));
    ASSERT_EQ(Button("HelpPanel"), nullptr) << "the help did not close";

    // 2. tap the first cell: the game scene opens on that level.
    touches.TapObject(CellObject(0));
    ASSERT_TRUE(RunUntilScene(GAME_SCENE_INDEX));
    EXPECT_EQ(GameManagerData::levelid_data, "11");
    EXPECT_EQ(PlayerStats::playerStats->level_completed, 1);
    EXPECT_FALSE(Canvas().safe_area->IsActiveSelf()) << "the menu hides outside the menu scene";

    // 3. find all five and go back from the win screen.
    FindAllFive();
    touches.TapObject(*Button("BackButton"));
    ASSERT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
    ASSERT_TRUE(RunFramesUntil([&] { return Label() == "Levels remaining: 3"; })) << Label();
    EXPECT_TRUE(Canvas().safe_area->IsActiveSelf());
    EXPECT_EQ(CellObject(0).tag, "Complete");
    EXPECT_TRUE(Cell(0).medal_UI->IsActiveSelf());
    int medal = Cell(0).medal_index;
    EXPECT_GE(medal, 1);
    EXPECT_EQ(Cell(0).medal_UI->GetComponent<Image>()->picture.texture,
              Cell(0).medal[static_cast<size_t>(medal)].texture);
    EXPECT_EQ(DontDestroy::dontDestroy_instance.Get(), &Canvas());
    EXPECT_EQ(engine.FindAllWithTag("Menu").size(), 1u) << "the menu scene's copy went away";

    // 4. a second level, then "next": the next level not completed opens at once.
    touches.TapObject(CellObject(1));
    ASSERT_TRUE(RunUntilScene(GAME_SCENE_INDEX));
    EXPECT_EQ(GameManagerData::levelid_data, "12");
    FindAllFive();
    touches.TapObject(*Button("NextButton"));
    ASSERT_TRUE(RunFramesUntil([&] {
        return ActiveScene() == GAME_SCENE_INDEX && GameManagerData::levelid_data == "13" &&
               !engine.Scenes().IsLoading();
    }));
    EXPECT_EQ(GameManagerData::levelindex_data, 2);
    EXPECT_TRUE(GameManagerData::isfirst_time);
    EXPECT_FALSE(GameManagerData::loadnext_level);
    EXPECT_EQ(CellObject(1).tag, "Complete");
    EXPECT_EQ(PlayerStats::playerStats->level_completed, 3);
    EXPECT_EQ(PreferenceStore::Shared().GetInt("Level_Progress"), 3);
    ASSERT_TRUE(RunFramesUntil([&] {
        SceneObject *cover = MenuManager::menuManager_instance->black_screen.Get();
        return cover && !cover->IsActiveSelf();
    })) << "the black cover comes down once the game scene is active";
}

// The statistics panel as drawn: the pixels of one value's text, row by row.
std::vector<std::uint8_t> DrawnValue(Engine &engine, const std::string &name) {
    const Camera &camera = engine.MainCamera();
    OffscreenScreen screen(camera.ScreenWidth(), camera.ScreenHeight());
    const char *build = std::getenv("GLIMMERFOLD_BUILD_DIR");
    screen.Device().SetFontDirectory(std::string(build ? build : ".") + "/assets/fonts");
    SceneRenderer(engine, screen.Device()).Render();
    Texture shot = screen.Device().ReadPixels();
    Rect rect = engine.Find(name)->GetComponent<RectTransform>()->ScreenRect();
    std::vector<std::uint8_t> pixels;
    for (int y = std::max(0, int(rect.y)); y < std::min(shot.height, int(rect.YMax())); ++y) {
        for (int x = std::max(0, int(rect.x)); x < std::min(shot.width, int(rect.XMax())); ++x) {
            const std::uint8_t *px = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
            pixels.insert(pixels.end(), px, px + 3);
        }
    }
    return pixels;
}

// How many distinct colours `shot` shows inside the named object's rectangle (on screen), or
// inside the band of it from `from` to `to` of its width.
size_t ColoursIn(Engine &engine, const Texture &shot, const std::string &name, float from = 0,
                 float to = 1) {
    Rect rect = engine.Find(name)->GetComponent<RectTransform>()->ScreenRect();
    int left = int(rect.x + rect.width * from), right = int(rect.x + rect.width * to);
    std::set<std::uint32_t> colours;
    for (int y = std::max(0, int(rect.y)); y < std::min(shot.height, int(rect.YMax())); y += 3) {
        for (int x = std::max(0, left); x < std::min(shot.width, right); x += 3) {
            const std::uint8_t *px = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
            colours.insert(std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2]);
        }
    }
    return colours.size();
}

// The same, for the scene drawn now by a renderer of its own.
size_t DrawnColours(Engine &engine, const std::string &name) {
    const Camera &camera = engine.MainCamera();
    OffscreenScreen screen(camera.ScreenWidth(), camera.ScreenHeight());
    SceneRenderer(engine, screen.Device()).Render();
    return ColoursIn(engine, screen.Device().ReadPixels(), name);
}

// Drawn frame by frame by one renderer, as the game draws them: the first frame shows the
// pictures themselves, the first frame that judges taps their copies at the size shown.
TEST_F(MenuRoadTest, TheLevelsFirstFramesShowBothPictures) {
    ASSERT_NO_FATAL_FAILURE(StartUpAReturningPlayerWithTwoLevels());

    touches.TapObject(CellObject(1));
    // Each frame is drawn before it is checked: the screen holds the game scene's first frame.
    ASSERT_TRUE(DrawFramesUntil([&] { return ActiveScene() == GAME_SCENE_INDEX; }));
    Texture first = screen->Device().ReadPixels();
    // The placeholder is one colour; the level's pictures are gradients.
    EXPECT_GT(ColoursIn(engine, first, "UpperImage"), 50u) << "first frame of the game scene";
    EXPECT_GT(ColoursIn(engine, first, "LowerImage"), 50u) << "first frame of the game scene";
    ASSERT_TRUE(DrawFramesUntil([&] {
        GameManager *manager = engine.FindObjectOfType<GameManager>();
        return manager && manager->start_update;
    }));
    Texture judging = screen->Device().ReadPixels();
    EXPECT_GT(ColoursIn(engine, judging, "UpperImage"), 50u) << "first frame that judges taps";
    EXPECT_GT(ColoursIn(engine, judging, "LowerImage"), 50u) << "first frame that judges taps";
    // Each picture fills its slot: its last fifth shows the picture as much as its first.
    for (const Texture *shot : {&first, &judging}) {
        for (const char *slot : {"UpperImage", "LowerImage"}) {
            EXPECT_GT(ColoursIn(engine, *shot, slot, 0, 0.2f), 10u) << slot;
            EXPECT_GT(ColoursIn(engine, *shot, slot, 0.8f, 1), 10u) << slot;
        }
    }
}

// One row of the screen as last drawn by the world's own renderer (kept from frame to frame, as
// the game's): the grey of each pixel across the middle of the named object.
std::vector<int> DrawnRow(Engine &engine, OffscreenScreen &screen, const std::string &name) {
    Texture shot = screen.Device().ReadPixels();
    Rect rect = engine.Find(name)->GetComponent<RectTransform>()->ScreenRect();
    int y = std::clamp(int(rect.y + rect.height / 2), 0, shot.height - 1);
    std::vector<int> row;
    for (int x = std::max(0, int(rect.x)); x < std::min(shot.width, int(rect.XMax())); ++x) {
        const std::uint8_t *px = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
        row.push_back((px[0] + px[1] + px[2]) / 3);
    }
    return row;
}

// The largest change of grey between two neighbouring pixels of a row.
int SharpestStep(const std::vector<int> &row) {
    int step = 0;
    for (size_t i = 1; i < row.size(); ++i) {
        step = std::max(step, std::abs(row[i] - row[i - 1]));
    }
    return step;
}

// Zoomed in, the picture is drawn from a copy at its new size, not from the copy made for the
// normal size stretched: columns one picture pixel wide, which the normal size cannot show,
// stand out as hard steps. Zoomed out again it looks exactly as before.
TEST_F(MenuRoadTest, AZoomedPictureShowsItsFineDetailAndZoomedOutLooksAsBefore) {
    ASSERT_NO_FATAL_FAILURE(StartUpAReturningPlayerWithTwoLevels());
    ASSERT_TRUE(AtomicFile::Write(assets / "pre_levels/12/upper_image.png",
                                  content_fixtures::StripedPngBytes(1080, 1000)));
    touches.TapObject(CellObject(1));
    auto judging = [&] {
        GameManager *manager = engine.FindObjectOfType<GameManager>();
        return manager && manager->start_update;
    };
    ASSERT_TRUE(DrawFramesUntil(judging));
    SceneObject *frame = engine.Find("UpperImageFrame");
    const float normal_scale = frame->local_scale.x;
    auto settled_at = [&](float scale) {
        int frames = 0;
        return [&, scale, frames]() mutable {
            frames = std::abs(frame->local_scale.x - scale) < 1e-4f ? frames + 1 : 0;
            return frames > 3;
        };
    };
    const std::vector<int> normal = DrawnRow(engine, *screen, "UpperScroll");
    ASSERT_LT(SharpestStep(normal), 100) << "the normal size cannot show one-pixel columns";

    touches.TapObject(*Button("ZoomButton"));
    ASSERT_TRUE(DrawFramesUntil(settled_at(3 * normal_scale)));
    EXPECT_GT(SharpestStep(DrawnRow(engine, *screen, "UpperScroll")), 130)
        << "zoomed to 300 %, the one-pixel columns show";

    touches.TapObject(*Button("ZoomButton"));
    ASSERT_TRUE(DrawFramesUntil(settled_at(normal_scale)));
    EXPECT_EQ(DrawnRow(engine, *screen, "UpperScroll"), normal) << "zoomed out again";
}

// A level picture that does not decode leaves its slot as an empty picture (one colour) while
// the other picture shows and the level starts.
TEST_F(MenuRoadTest, APictureThatDoesNotDecodeLeavesItsSlotEmpty) {
    ASSERT_NO_FATAL_FAILURE(StartUpAReturningPlayerWithTwoLevels());
    ASSERT_TRUE(AtomicFile::Write(assets / "pre_levels/12/lower_image.png", "not a png at all"));
    touches.TapObject(CellObject(1));
    ASSERT_TRUE(RunFramesUntil([&] {
        GameManager *manager = engine.FindObjectOfType<GameManager>();
        return manager && manager->start_update;
    }));
    EXPECT_GT(DrawnColours(engine, "UpperImage"), 50u);
    EXPECT_EQ(DrawnColours(engine, "LowerImage"), 1u);
}

TEST_F(MenuRoadTest, AWonLevelMovesTheNumbersOfTheStatisticsPanel) {
    ASSERT_NO_FATAL_FAILURE(StartUpAReturningPlayerWithTwoLevels());
    auto value = [&](const std::string &name) {
        return engine.Find(name)->GetComponent<Text>()->text;
    };

    touches.TapObject(*Button("StatsButton"));
    ASSERT_NE(Button("StatsWon"), nullptr) << "the panel did not open";
    EXPECT_EQ(value("StatsWon"), "0");
    EXPECT_EQ(value("StatsLevelPlayed"), "0");
    EXPECT_EQ(value("StatsAverageWinTime"), "0:00");
    std::vector<std::uint8_t> before = DrawnValue(engine, "StatsWon");
    touches.TapObject(*Button("StatsPanelBack"));
    ASSERT_EQ(Button("StatsWon"), nullptr) << "the back button did not close the panel";

    touches.TapObject(CellObject(0));
    ASSERT_TRUE(RunUntilScene(GAME_SCENE_INDEX));
    FindAllFive();
    touches.TapObject(*Button("BackButton"));
    ASSERT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
    RunFrames(2);
    EXPECT_EQ(engine.FindAllWithTag("Acievment").size(), 1u) << "the panel survives, once";

    touches.TapObject(*Button("StatsButton"));
    ASSERT_NE(Button("StatsWon"), nullptr) << "the panel did not open again";
    EXPECT_EQ(value("StatsLevelPlayed"), "1");
    EXPECT_EQ(value("StatsWon"), "1");
    EXPECT_EQ(value("StatsLost"), "0");
    EXPECT_EQ(value("StatsDiffernces"), "5");
    EXPECT_EQ(value("StatsWrong"), "0");
    int medals = std::stoi(value("StatsGoldMedal")) + std::stoi(value("StatsSilverMedal")) +
                 std::stoi(value("StatsBronzeMedal"));
    EXPECT_EQ(medals, 1);
    EXPECT_GT(PreferenceStore::Shared().GetFloat("AverageWinTime"), 0.0f);
    std::vector<std::uint8_t> after = DrawnValue(engine, "StatsWon");
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after) << "the drawn value did not change from 0 to 1";
    touches.TapObject(*Button("StatsPanelBack"));
    EXPECT_EQ(Button("StatsWon"), nullptr) << "the back button closes the panel after a return";
}

} // namespace

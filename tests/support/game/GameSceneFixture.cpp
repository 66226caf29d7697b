/*
 * Builds a level of known squares, puts it into static game state and steps the engine until the
 * level can be played. The calls build on each other: choose a level, load the scene, wait for the
 * manager's start_update, then read pixels or stored values. GameManagerData, the gold and silver
 * limits and the shared preference store are all static, so a choice must be made before the load
 * and stays in place until something overwrites it.
 */
#include "tests/support/game/GameSceneFixture.h"

#include "engine/io/DataDirectories.h"
#include "engine/io/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManagerData.h"
#include "game/play/GameManager.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/Screenshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

GameSceneTest::GameSceneTest() {
    DataDirectories::SetDataDirectory(data_dir.Path());
    // Closing the shared store makes its next use open inside this test's folder instead of
    // carrying on with an earlier one.
    PreferenceStore::CloseShared();
    RegisterGameScenes(engine.Scenes());
}

GameSceneTest::~GameSceneTest() {
    // The body runs before the data_dir member is destroyed, so the store is closed while its
    // folder still exists.
    PreferenceStore::CloseShared();
    DataDirectories::SetDataDirectory({});
    DataDirectories::SetResourcesDirectory({});
}

void GameSceneTest::UseBuiltArt() {
    const char *build = std::getenv("GLIMMERFOLD_BUILD_DIR");
    // A failed ASSERT leaves only this function; the calling test runs on unless it checks
    // HasFatalFailure().
    ASSERT_NE(build, nullptr) << "CTest sets GLIMMERFOLD_BUILD_DIR to the build folder";
    std::filesystem::path assets = std::filesystem::path(build) / "assets";
    ASSERT_TRUE(std::filesystem::exists(assets / "ui")) << "no generated UI art in " << assets;
    DataDirectories::SetResourcesDirectory(assets);
}

Texture GameSceneTest::Screenshot() {
    return TakeScreenshot(engine);
}

Color GameSceneTest::PixelAt(const Texture &shot, Vec2 screen) {
    return ScreenPixel(shot, screen);
}

size_t GameSceneTest::ColoursIn(const Texture &shot, const Rect &screen) {
    std::set<std::uint32_t> colours;
    // Clamping keeps the index below inside the pixel array. The far edges are exclusive: x 10.7
    // with width 5 covers columns 10 to 14, and a rectangle wholly off the picture counts 0
    // colours.
    int x0 = std::max(0, static_cast<int>(screen.x));
    int y0 = std::max(0, static_cast<int>(screen.y));
    int x1 = std::min(shot.width, static_cast<int>(screen.x + screen.width));
    int y1 = std::min(shot.height, static_cast<int>(screen.y + screen.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t *px = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
            // Red, green and blue are packed into one number and alpha is left out, so pixels that
            // differ only in alpha count as one colour.
            colours.insert(std::uint32_t{px[0]} << 16 | std::uint32_t{px[1]} << 8 | px[2]);
        }
    }
    return colours.size();
}

float GameSceneTest::SquareCentreX(int i) {
    // Centres run -400, -200, 0, 200, 400 and then repeat, so difference 5 lies exactly on
    // difference 0.
    return -400.0f + 200.0f * static_cast<float>(i % 5);
}

float GameSceneTest::SquareCentreY(int i) {
    return -300.0f - 100.0f * static_cast<float>(i % 5);
}

std::shared_ptr<PreLevelInfo> GameSceneTest::SquaresLevel(int id, int diffs, int points) {
    auto level = std::make_shared<PreLevelInfo>();
    level->Id = id;
    level->Level = id;
    level->GoldStandard = {0, 0, 30};
    // The order is hints, mistakes, seconds.
    level->SilverStandard = {1, 2, 60};
    level->AvaregeTime = 90.0;
    for (int i = 0; i < diffs; ++i) {
        double cx = SquareCentreX(i);
        double cy = SquareCentreY(i);
        const LevelCoord corners[4] = {
            {cx - 50, cy - 50}, {cx + 50, cy - 50}, {cx + 50, cy + 50}, {cx - 50, cy + 50}};
        LevelDiffs diff;
        diff.Center = {cx, cy};
        for (int k = 0; k < points; ++k) {
            // With points = 6 the corners come out as 0, 1, 2, 3, 0, 1.
            diff.Dots.push_back(corners[k % 4]);
        }
        level->DiffsArray.push_back(diff);
    }
    return level;
}

void GameSceneTest::ChooseLevel(std::shared_ptr<AbstractLevelInfo> level) {
    // The shared pointer keeps the level alive after the test drops its own, while diffsArrs below
    // is a separate assignment from its differences.
    GameManagerData::levelInfo = level;
    GameManagerData::levelindex_data = 0;
    GameManagerData::levelid_data = std::to_string(level->Id);
    GameManagerData::levelextn_data = "jpg";
    GameManagerData::diffsArrs = level->DiffsArray;
    GameManagerData::numofdiffrences_data = static_cast<int>(level->DiffsArray.size());
    LevelGoldStandards::max_hint = level->GoldStandard.MaxHints;
    LevelGoldStandards::max_mistakes = level->GoldStandard.MaxMistakes;
    LevelGoldStandards::max_seconds = level->GoldStandard.MaxSeconds;
    LevelSilverStandards::max_hint = level->SilverStandard.MaxHints;
    LevelSilverStandards::max_mistakes = level->SilverStandard.MaxMistakes;
    LevelSilverStandards::max_seconds = level->SilverStandard.MaxSeconds;
    GameManagerData::current_diff = 5;
    GameManagerData::current_hint_use = 0;
    GameManagerData::current_mistakes_made = 0;
    GameManagerData::current_seconds = 0;
    GameManagerData::isfirst_time = true;
    GameManagerData::diff_index = {};
    GameManagerData::ispre_levels = false;
    GameManagerData::current_magglass = 0;
    GameManagerData::Averege_time = level->AvaregeTime;
}

void GameSceneTest::ChooseSavedLevel(std::shared_ptr<AbstractLevelInfo> level,
                                     const CurrentLevelData &saved) {
    // This must come first, since it resets the very counters that the saved values then replace.
    ChooseLevel(level);
    GameManagerData::current_diff = saved.current_diffrences;
    GameManagerData::current_hint_use = saved.current_hint_use;
    GameManagerData::current_mistakes_made = saved.current_mistakes_made;
    GameManagerData::current_seconds = saved.current_seconds;
    GameManagerData::isfirst_time = saved.isfirst_time;
    GameManagerData::diff_index = saved.diff_index;
    GameManagerData::current_magglass = saved.current_magglass;
}

void GameSceneTest::LoadGameScene() {
    auto load = engine.Scenes().LoadSceneAsync(GAME_SCENE_INDEX);
    ASSERT_TRUE(engine.RunUntil([&] { return load->is_done; }, 600));
    // Being done only ends the wait; whether the load succeeded is a separate flag.
    ASSERT_FALSE(load->failed);
}

void GameSceneTest::RunUntilJudging() {
    // The manager is looked up again at each check because it may not exist in the first frames.
    ASSERT_TRUE(engine.RunUntil([&] { return Manager() && Manager()->start_update; }, 600));
}

GameManager *GameSceneTest::Manager() {
    return engine.FindObjectOfType<GameManager>();
}

int GameSceneTest::StoredInt(const std::string &key) {
    // A missing key also reads as 0; StoredHas tells the two apart.
    return PreferenceStore::Shared().GetInt(key, 0);
}

float GameSceneTest::StoredFloat(const std::string &key) {
    return PreferenceStore::Shared().GetFloat(key, 0.0f);
}

bool GameSceneTest::StoredHas(const std::string &key) {
    return PreferenceStore::Shared().HasKey(key);
}

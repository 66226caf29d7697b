// GameSceneTest: the game fixture plus a real game scene. A test chooses a level the way a menu
// cell does (shared state filled for a fresh start or a continuation), loads build index 2
// through the scene manager, and drives the level with the fixed-step clock. The data
// directory (preference store, saved levels) is a fresh temporary folder per test.
// Thread: the test's thread.
#pragma once

#include "engine/media/Texture.h"
#include "engine/scene/Math.h"
#include "game/content/CurrentLevelData.h"
#include "game/content/PreLevelInfo.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/GameTest.h"

#include <memory>
#include <string>

class GameManager;

class GameSceneTest : public GameTest {
protected:
    GameSceneTest();
    ~GameSceneTest() override;

    // A built-in level with `diffs` square differences of `points` points each (points beyond
    // four repeat the square's corners), thresholds gold 30 s / 0 misses / 0 hints and silver
    // 60 s / 2 / 1, average time 90.
    static std::shared_ptr<PreLevelInfo> SquaresLevel(int id = 7, int diffs = 5, int points = 4);
    // The square of difference i: its centre in picture pixels.
    static float SquareCentreX(int i);
    static float SquareCentreY(int i);

    // Fills the shared state as a level cell's tap does for a never-played level.
    void ChooseLevel(std::shared_ptr<AbstractLevelInfo> level);
    // Fills the shared state as a level cell's tap does for a level with a saved state.
    void ChooseSavedLevel(std::shared_ptr<AbstractLevelInfo> level, const CurrentLevelData &saved);
    // Loads the game scene by build index and runs frames until it is the active scene.
    void LoadGameScene();
    // Runs frames until the controller judges (its regions are built).
    void RunUntilJudging();

    // The scene's art comes from the build's generated assets (without this call every picture is
    // a placeholder of one colour). Call before the scene is loaded.
    void UseBuiltArt();
    // The screen as the player sees it now: the scene drawn offscreen at the camera's size.
    Texture Screenshot();
    // The colour of one screen pixel of a screenshot, each channel 0..255.
    static Color PixelAt(const Texture &shot, Vec2 screen);
    // How many distinct colours the screenshot has inside a screen rectangle.
    static size_t ColoursIn(const Texture &shot, const Rect &screen);

    // The scene's controller, or nullptr.
    GameManager *Manager();
    // Statistics counters as stored.
    int StoredInt(const std::string &key);
    float StoredFloat(const std::string &key);
    bool StoredHas(const std::string &key);

    TempDir data_dir;
};

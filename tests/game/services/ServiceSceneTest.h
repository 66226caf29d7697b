// ServiceSceneTest: the game scene fixture with what the rate prompt and the ads need around it:
// the progress store (PlayerStats) on a stored level-start count, the ad driver of the start-up
// scene, level ends played by taps, buttons pressed by taps, and the screen read back as pixels.
// Thread: the test's thread.
#pragma once

#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/InterstitialAds.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManagerData.h"
#include "game/menu/PlayerStats.h"
#include "game/play/GameManager.h"
#include "game/scenes/AdObjects.h"
#include "game/scenes/SceneRegistry.h"
#include "game/services/IronSourceInit.h"
#include "game/services/RateUsManager.h"
#include "tests/support/TouchDriver.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

class ServiceSceneTest : public GameSceneTest {
protected:
    // Puts the stored level-start count (and the rate counts) in place and starts the progress
    // store on them, as the start-up scene does.
    void StartPlayer(int level_progress, int external_rate = 0, int low_rate = 0) {
        PreferenceStore &prefs = PreferenceStore::Shared();
        prefs.SetInt(PlayerStats::LEVEL_PROGRESS_KEY, level_progress);
        if (external_rate) {
            prefs.SetInt(PlayerStats::EXTERNAL_RATE_KEY, external_rate);
        }
        if (low_rate) {
            prefs.SetInt(PlayerStats::LOW_RATE_KEY, low_rate);
        }
        engine.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
    }
    PlayerStats &Player() { return *PlayerStats::playerStats.Get(); }

    // A level start as the menu makes it (counted by the progress store), then the game scene.
    void StartLevel() {
        hub->LevelPlay();
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunUntilJudging();
        manager = Manager();
        ASSERT_NE(manager, nullptr);
    }
    void Find(int slot) { touches.Tap(touches.DiffPoint(*manager, slot, false)); }
    bool Found(int slot) { return manager->diff_found.at(static_cast<size_t>(slot)); }
    void Miss() { touches.Tap(touches.PicturePoint(*manager, {0, -100}, false)); }
    // Five finds, then the win screen's delay.
    void WinLevel() {
        for (int slot = 0; slot < 5; ++slot) {
            Find(slot);
        }
        RunSeconds(1.2);
        ASSERT_TRUE(manager->isplayer_Win);
    }
    // Three misses, then the lose screen's delay.
    void LoseLevel() {
        Miss();
        Miss();
        Miss();
        RunSeconds(0.6);
        ASSERT_TRUE(manager->isplayer_lost);
    }
    bool RunUntilScene(int index) {
        return engine.RunUntil(
            [&] {
                return engine.Scenes().ActiveSceneIndex() == index && !engine.Scenes().IsLoading();
            },
            600);
    }

    // The start-up scene's ad driver (surviving), started.
    void StartAdDriver() {
        BuildAdDriver(engine);
        RunFrames(1);
    }
    InterstitialAds &Ads() { return InterstitialAds::Of(engine); }

    // Shown: the active object named `name` exists.
    bool Shown(const std::string &name) { return engine.Find(name) != nullptr; }
    bool PromptOpen() { return Shown("RateUsPopUp"); }
    // Taps the centre of the active object named `name` with a finger.
    void TapButton(const std::string &name) {
        SceneObject *object = engine.Find(name);
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        fingers.TapObject(*object);
    }

    // The screen as drawn now, and the pixel at the centre of the active object `name`.
    std::array<int, 4> PixelAtCentreOf(const std::string &name) {
        SceneObject *object = engine.Find(name);
        if (!object) {
            return {-1, -1, -1, -1};
        }
        Vec2 centre = fingers.ScreenCenterOf(*object);
        OffscreenScreen screen(engine.MainCamera().ScreenWidth(),
                               engine.MainCamera().ScreenHeight());
        SceneRenderer(engine, screen.Device()).Render();
        Texture pixels = screen.Device().ReadPixels();
        size_t i = (static_cast<size_t>(centre.y) * static_cast<size_t>(pixels.width) +
                    static_cast<size_t>(centre.x)) *
                   4;
        return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2], pixels.rgba[i + 3]};
    }
    // A lit star is gold: strong red and green, little blue.
    static bool IsGold(const std::array<int, 4> &p) {
        return p[0] > 200 && p[1] > 140 && p[2] < 110;
    }

    GameSceneTouches touches{engine};
    TouchDriver fingers{engine};
    GameManager *manager = nullptr;
};

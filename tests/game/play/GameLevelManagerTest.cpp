// The level's end in the real game scene: win, loss, the leaving buttons, and the save when the
// app goes to the background mid-level. (The saved file's format: CurrentLevelFileTest.)
#include "game/play/GameLevelManager.h"
#include "engine/io/AtomicFile.h"
#include "engine/scene/SceneManager.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameManagerData.h"
#include "game/play/GameManager.h"
#include "game/play/PlayerController.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// ---- the level's end in the real game scene ------------------------------------------------

class LevelEndTest : public GameSceneTest {
protected:
    // The level and its index are set before the scene loads, because the scene starts from them.
    // Recording begins last, so the event counts in the tests cover only what happens once the
    // level is being judged.
    void StartLevel() {
        GameManagerData::RateUsActive = false;
        ChooseLevel(SquaresLevel());
        GameManagerData::levelindex_data = 3;
        LoadGameScene();
        RunUntilJudging();
        manager = Manager();
        ASSERT_NE(manager, nullptr);
        RecordEvents();
    }
    void Find(int slot) { touches.Tap(touches.DiffPoint(*manager, slot, false)); }
    // The point {0, -100} lies on the picture but on none of the level's differences, so each tap
    // there costs a life.
    void Miss() { touches.Tap(touches.PicturePoint(*manager, {0, -100}, false)); }
    void WinLevel() {
        for (int slot = 0; slot < 5; ++slot) {
            Find(slot);
        }
        RunFrames(1);
        ASSERT_TRUE(manager->isplayer_Win);
    }
    // A level starts with three lives, so the third miss ends it.
    void LoseLevel() {
        Miss();
        Miss();
        Miss();
        RunFrames(1);
        ASSERT_TRUE(manager->isplayer_lost);
    }
    // Without a file this gives a null JSON value. Looking up a key in it yields null again, so a
    // missing save shows up as a failed comparison and not as an exception.
    nlohmann::json Saved() {
        auto text = AtomicFile::Read(data_dir / "Levels/7/CurrentData.json");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    bool Shown(const Ref<SceneObject> &canvas) { return canvas && canvas->IsActiveSelf(); }
    bool RunUntilScene(int index) {
        return engine.RunUntil([&] { return engine.Scenes().ActiveSceneIndex() == index; }, 300);
    }
    // Valid only after StartLevel and while that game scene is still loaded, since it goes through
    // the raw manager pointer.
    GameLevelManager &Level() { return *manager->gameLevelManager.Get(); }

    GameSceneTouches touches{engine};
    // Belongs to the loaded scene and is not refreshed when the scene changes. A test that
    // outlives the scene must ask Manager() again.
    GameManager *manager = nullptr;
};

TEST_F(LevelEndTest, WinSavesCompleteWithItsMedalAndShowsTheScreenAfterOneSecond) {
    StartLevel();
    WinLevel();
    // Read before the result screen's delay has run, so the save must come with the win itself and
    // not with the screen or a button.
    nlohmann::json saved = Saved();
    // This field counts the differences still to find: five found of five leaves 0.
    EXPECT_EQ(saved["current_diffrences"], 0);
    EXPECT_EQ(saved["levelTag"], "Complete");
    EXPECT_EQ(saved["medal_index"], 3);
    EXPECT_EQ(saved["isfirst_time"], false);
    EXPECT_EQ(saved["diff_index"], nlohmann::json::array({true, true, true, true, true}));
    EXPECT_TRUE(manager->playerController->InputByPlayer);
    EXPECT_FALSE(manager->playerController->isingame);
    EXPECT_TRUE(GameManagerData::win_ad);
    EXPECT_EQ(CountRaised("OnWin_Screen_Visit"), 1);

    // The two waits bracket the one-second delay: still hidden after 0.9 s, shown by 1.05 s.
    RunSeconds(0.9);
    EXPECT_FALSE(Shown(Level().win_canvas));
    RunSeconds(0.15);
    EXPECT_TRUE(Shown(Level().win_canvas));
    EXPECT_EQ(CountRaised("OnRateUsInit"), 1);
    EXPECT_TRUE(GameManagerData::load_ad);
    EXPECT_EQ(GameManagerData::ad_timer_toggle, 1);

    // Taps behind the result screen reach nothing, and the pause button no longer opens the
    // pause screen (whose resume would let taps through again).
    Miss();
    EXPECT_EQ(manager->current_mistakes_made, 0);
    ASSERT_TRUE(touches.Click("PauseButton"));
    EXPECT_FALSE(Shown(Level().pause_canvas));
    touches.Tap(touches.DiffPoint(*manager, 0, false));
    RunSeconds(0.2);
    EXPECT_FALSE(manager->playerController->isingame);

    ASSERT_TRUE(touches.Click("BackButton"));
    EXPECT_EQ(Saved(), saved) << "back rewrites the same values";
    EXPECT_EQ(FireBaseParameters::win_screen_action_CONST, "back");
    for (const char *event :
         {"OnWin_Screen_Leave", "Onhomepress", "OnUpdateLevelData", "OnUpdateLevelsRemain"}) {
        EXPECT_EQ(CountRaised(event), 1) << event;
    }
    // Counts add up from StartLevel: one was already there with the screen up, and leaving by the
    // back button adds the second.
    EXPECT_EQ(CountRaised("OnRateUsInit"), 2);
    EXPECT_EQ(CountRaised("OnNextLevel"), 0);
    EXPECT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
}

TEST_F(LevelEndTest, NextOnTheWinScreenAsksTheMenuForTheLevelAfterThisOne) {
    StartLevel();
    WinLevel();
    RunSeconds(1.1);
    // With 99 in place, the 3 expected below can only come from the button press writing back this
    // level's own index. The wish to move on is carried by loadnext_level, not by a raised index.
    GameManagerData::levelindex_data = 99; // whatever the menu left there
    ASSERT_TRUE(touches.Click("NextButton"));
    EXPECT_TRUE(GameManagerData::loadnext_level);
    EXPECT_EQ(GameManagerData::levelindex_data, 3);
    EXPECT_EQ(FireBaseParameters::win_screen_action_CONST, "next");
    EXPECT_EQ(CountRaised("OnNextLevel"), 1);
    EXPECT_EQ(CountRaised("Onhomepress"), 0);
    EXPECT_EQ(Saved()["levelTag"], "Complete");
    EXPECT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
}

TEST_F(LevelEndTest, LossSavesUnsolvedAndShowsTheScreenAfterFourTenths) {
    StartLevel();
    // One find before the loss gives the save something to keep: 5 - 1 = 4 differences remain and
    // only slot 3 is true in diff_index.
    Find(3);
    LoseLevel();
    nlohmann::json saved = Saved();
    EXPECT_EQ(saved["current_diffrences"], 4);
    EXPECT_EQ(saved["current_mistakes_made"], 3);
    EXPECT_EQ(saved["levelTag"], "Unsolved");
    EXPECT_EQ(saved["medal_index"], 0);
    EXPECT_EQ(saved["diff_index"], nlohmann::json::array({false, false, false, true, false}));
    EXPECT_TRUE(GameManagerData::load_ad) << "the ad is requested at once";
    // A loss sets 2 where a win sets 1.
    EXPECT_EQ(GameManagerData::ad_timer_toggle, 2);
    EXPECT_EQ(CountRaised("OnFail_Screen_Visit"), 1);

    // The checks fall at 0.3 s and 0.45 s, on either side of the 0.4 s delay.
    RunSeconds(0.3);
    EXPECT_FALSE(Shown(Level().lose_canvas));
    RunSeconds(0.15);
    EXPECT_TRUE(Shown(Level().lose_canvas));

    ASSERT_TRUE(touches.Click("FaildNextButton"));
    EXPECT_EQ(FireBaseParameters::fail_screen_action_CONST, "next");
    EXPECT_TRUE(GameManagerData::loadnext_level);
    // Leaving by this button must keep every saved value, so the whole document is compared and
    // not just the tag.
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(CountRaised("OnFail_Screen_Leave"), 1);
    EXPECT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
}

TEST_F(LevelEndTest, ResetAfterALossRewritesTheFileAndReplaysTheLevelFresh) {
    StartLevel();
    Find(1);
    LoseLevel();
    RunSeconds(0.5);
    // With the loss's own save deleted, the file read below can only have been written by the
    // reset button. Clearing isfirst_time does the same for the flag, which the button must set to
    // true.
    std::filesystem::remove(data_dir / "Levels/7/CurrentData.json");
    GameManagerData::isfirst_time = false;
    ASSERT_TRUE(touches.Click("ResetButton"));
    EXPECT_EQ(FireBaseParameters::fail_screen_action_CONST, "reset");
    EXPECT_TRUE(GameManagerData::isfirst_time);
    EXPECT_EQ(Saved()["levelTag"], "Unsolved");
    // The file keeps the lost run's four remaining differences, yet the replay below starts with
    // all five, so the reset level does not resume from it.
    EXPECT_EQ(Saved()["current_diffrences"], 4);

    // The reload destroys this manager, so it is watched through a Ref that turns empty. Waiting
    // for that first matters: the old manager already has start_update set and would otherwise
    // satisfy the condition at once.
    Ref<GameManager> old = manager->RefAs<GameManager>();
    ASSERT_TRUE(engine.RunUntil([&] { return !old && Manager() && Manager()->start_update; }));
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), GAME_SCENE_INDEX);
    EXPECT_EQ(Manager()->diffrences, 5);
    EXPECT_EQ(Manager()->currentPlayer_hp, 3);
    EXPECT_EQ(Manager()->current_mistakes_made, 0);
}

TEST_F(LevelEndTest, FaildBackReturnsToTheMenu) {
    StartLevel();
    LoseLevel();
    RunSeconds(0.5);
    ASSERT_TRUE(touches.Click("FaildBackButton"));
    EXPECT_EQ(FireBaseParameters::fail_screen_action_CONST, "back");
    // Together with the event below, this tells the back button from the next button, which also
    // leads to the menu but sets this flag.
    EXPECT_FALSE(GameManagerData::loadnext_level);
    EXPECT_EQ(CountRaised("Onhomepress"), 1);
    EXPECT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
}

TEST_F(LevelEndTest, SendingTheAppToTheBackgroundMidLevelSavesItsState) {
    StartLevel();
    Find(0);
    Find(4);
    Miss();
    RunSeconds(1);
    // Finds and misses alone write no file, so the one read below must come from the pause.
    EXPECT_FALSE(AtomicFile::Exists(data_dir / "Levels/7/CurrentData.json"));

    // No frame runs between this call and the read, so the save has to be finished when the call
    // returns.
    engine.SetAppPaused(true);
    nlohmann::json saved = Saved();
    // Slots 0 and 4 are found, so 5 - 2 = 3 remain.
    EXPECT_EQ(saved["current_diffrences"], 3);
    EXPECT_EQ(saved["current_mistakes_made"], 1);
    EXPECT_EQ(saved["levelTag"], "Unsolved");
    EXPECT_EQ(saved["isfirst_time"], false);
    EXPECT_EQ(saved["diff_index"], nlohmann::json::array({true, false, false, false, true}));
    // The clock has not advanced since the save; the tolerance only covers rounding on the way
    // through the file.
    EXPECT_NEAR(saved["current_seconds"].get<double>(), manager->current_seconds, 1e-4);
    // Nothing else changes: play goes on where it was.
    EXPECT_TRUE(manager->playerController->isingame);
    EXPECT_FALSE(Shown(Level().pause_canvas));
    engine.SetAppPaused(false);
    // The count goes from 3 to 2, so taps work again with no resume step by the player.
    Find(2);
    EXPECT_EQ(manager->diffrences, 2);

    // A finished level keeps its final save.
    Find(1);
    Find(3);
    RunFrames(1);
    ASSERT_TRUE(manager->isplayer_Win);
    // Going to the background a second time must not replace "Complete" with the "Unsolved" that a
    // mid-level save writes.
    engine.SetAppPaused(true);
    EXPECT_EQ(Saved()["levelTag"], "Complete");
}

} // namespace

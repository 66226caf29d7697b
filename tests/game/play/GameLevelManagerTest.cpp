// The saved level state: CurrentData.json byte for byte, written only under a numeric level id,
// and replaced atomically (a save killed half-way leaves the old file or the new one); then the
// level's end in the real game scene: win, loss, the leaving buttons, and the save when the app
// goes to the background mid-level.
#include "game/play/GameLevelManager.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/scene/SceneManager.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameManagerData.h"
#include "game/play/GameManager.h"
#include "game/play/PlayerController.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

CurrentLevelData TwoFinds() {
    CurrentLevelData data;
    data.current_diffrences = 3;
    data.current_hint_use = 1;
    data.current_mistakes_made = 2;
    data.current_seconds = 41.5f;
    data.diff_index = {true, false, false, true, false};
    data.levelTag = "Unsolved";
    return data;
}

const char *TWO_FINDS_TEXT =
    "{\"current_diffrences\":3,\"current_hint_use\":1,\"current_mistakes_made\":2,"
    "\"current_seconds\":41.5,\"isfirst_time\":false,\"diff_index\":[true,false,false,true,"
    "false],\"levelTag\":\"Unsolved\",\"medal_index\":0,\"current_magglass\":0}";

class CurrentDataFileTest : public ::testing::Test {
protected:
    CurrentDataFileTest() { DataDirectories::SetDataDirectory(dir.Path()); }
    ~CurrentDataFileTest() override { DataDirectories::SetDataDirectory({}); }

    std::filesystem::path FileOf(const std::string &id) {
        return dir / ("Levels/" + id + "/CurrentData.json");
    }

    TempDir dir;
};

TEST_F(CurrentDataFileTest, WritesTheExampleByteForByte) {
    EXPECT_EQ(GameLevelManager::SerializeCurrentLevel(TwoFinds()), TWO_FINDS_TEXT);

    ASSERT_TRUE(GameLevelManager::WriteCurrentLevelFile("12", TwoFinds()));
    EXPECT_EQ(AtomicFile::Read(FileOf("12")).value_or(""), TWO_FINDS_TEXT);

    CurrentLevelData won = TwoFinds();
    won.current_diffrences = 0;
    won.current_seconds = 0.1f; // a float written as its shortest decimal form
    won.diff_index.assign(5, true);
    won.levelTag = "Complete";
    won.medal_index = 3;
    won.current_magglass = 4;
    ASSERT_TRUE(GameLevelManager::WriteCurrentLevelFile("12", won));
    EXPECT_EQ(AtomicFile::Read(FileOf("12")).value_or(""),
              "{\"current_diffrences\":0,\"current_hint_use\":1,\"current_mistakes_made\":2,"
              "\"current_seconds\":0.1,\"isfirst_time\":false,\"diff_index\":[true,true,true,"
              "true,true],\"levelTag\":\"Complete\",\"medal_index\":3,\"current_magglass\":4}");
}

TEST_F(CurrentDataFileTest, IdThatIsNoNumberWritesNothing) {
    for (const std::string id : {"", "../evil", "12/../../x", "a1", "-"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(GameLevelManager::WriteCurrentLevelFile(id, TwoFinds()));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "Levels"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "evil"));
}

TEST_F(CurrentDataFileTest, FolderThatCannotBeMadeIsReportedAndHarmless) {
    // "Levels" is a file, so the level's folder cannot be created: nothing is written.
    ASSERT_TRUE(AtomicFile::Write(dir / "Levels", "not a folder"));
    EXPECT_FALSE(GameLevelManager::WriteCurrentLevelFile("5", TwoFinds()));
    EXPECT_EQ(AtomicFile::Read(dir / "Levels").value_or(""), "not a folder");
}

// A child process saves the new state over and over and is killed at a different moment each
// round; whatever moment it died, the file reads as the old state or the new one.
TEST_F(CurrentDataFileTest, SaveKilledMidwayLeavesOldOrNewFile) {
    CurrentLevelData newer = TwoFinds();
    newer.current_diffrences = 0;
    newer.diff_index.assign(5, true);
    newer.levelTag = "Complete";
    newer.medal_index = 2;
    const std::string new_text = GameLevelManager::SerializeCurrentLevel(newer);

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(GameLevelManager::WriteCurrentLevelFile("3", TwoFinds()));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                GameLevelManager::WriteCurrentLevelFile("3", newer);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string text = AtomicFile::Read(FileOf("3")).value_or("<missing>");
        EXPECT_TRUE(text == TWO_FINDS_TEXT || text == new_text) << text;
    }
}

// ---- the level's end in the real game scene ------------------------------------------------

class LevelEndTest : public GameSceneTest {
protected:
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
    void Miss() { touches.Tap(touches.PicturePoint(*manager, {0, -100}, false)); }
    void WinLevel() {
        for (int slot = 0; slot < 5; ++slot) {
            Find(slot);
        }
        RunFrames(1);
        ASSERT_TRUE(manager->isplayer_Win);
    }
    void LoseLevel() {
        Miss();
        Miss();
        Miss();
        RunFrames(1);
        ASSERT_TRUE(manager->isplayer_lost);
    }
    nlohmann::json Saved() {
        auto text = AtomicFile::Read(data_dir / "Levels/7/CurrentData.json");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    bool Shown(const Ref<SceneObject> &canvas) { return canvas && canvas->IsActiveSelf(); }
    bool RunUntilScene(int index) {
        return engine.RunUntil([&] { return engine.Scenes().ActiveSceneIndex() == index; }, 300);
    }
    GameLevelManager &Level() { return *manager->gameLevelManager.Get(); }

    GameSceneTouches touches{engine};
    GameManager *manager = nullptr;
};

TEST_F(LevelEndTest, WinSavesCompleteWithItsMedalAndShowsTheScreenAfterOneSecond) {
    StartLevel();
    WinLevel();
    nlohmann::json saved = Saved();
    EXPECT_EQ(saved["current_diffrences"], 0);
    EXPECT_EQ(saved["levelTag"], "Complete");
    EXPECT_EQ(saved["medal_index"], 3);
    EXPECT_EQ(saved["isfirst_time"], false);
    EXPECT_EQ(saved["diff_index"], nlohmann::json::array({true, true, true, true, true}));
    EXPECT_TRUE(manager->playerController->InputByPlayer);
    EXPECT_FALSE(manager->playerController->isingame);
    EXPECT_TRUE(GameManagerData::win_ad);
    EXPECT_EQ(CountRaised("OnWin_Screen_Visit"), 1);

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
    EXPECT_EQ(CountRaised("OnRateUsInit"), 2);
    EXPECT_EQ(CountRaised("OnNextLevel"), 0);
    EXPECT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
}

TEST_F(LevelEndTest, NextOnTheWinScreenAsksTheMenuForTheLevelAfterThisOne) {
    StartLevel();
    WinLevel();
    RunSeconds(1.1);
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
    Find(3);
    LoseLevel();
    nlohmann::json saved = Saved();
    EXPECT_EQ(saved["current_diffrences"], 4);
    EXPECT_EQ(saved["current_mistakes_made"], 3);
    EXPECT_EQ(saved["levelTag"], "Unsolved");
    EXPECT_EQ(saved["medal_index"], 0);
    EXPECT_EQ(saved["diff_index"], nlohmann::json::array({false, false, false, true, false}));
    EXPECT_TRUE(GameManagerData::load_ad) << "the ad is requested at once";
    EXPECT_EQ(GameManagerData::ad_timer_toggle, 2);
    EXPECT_EQ(CountRaised("OnFail_Screen_Visit"), 1);

    RunSeconds(0.3);
    EXPECT_FALSE(Shown(Level().lose_canvas));
    RunSeconds(0.15);
    EXPECT_TRUE(Shown(Level().lose_canvas));

    ASSERT_TRUE(touches.Click("FaildNextButton"));
    EXPECT_EQ(FireBaseParameters::fail_screen_action_CONST, "next");
    EXPECT_TRUE(GameManagerData::loadnext_level);
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(CountRaised("OnFail_Screen_Leave"), 1);
    EXPECT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
}

TEST_F(LevelEndTest, ResetAfterALossRewritesTheFileAndReplaysTheLevelFresh) {
    StartLevel();
    Find(1);
    LoseLevel();
    RunSeconds(0.5);
    std::filesystem::remove(data_dir / "Levels/7/CurrentData.json");
    GameManagerData::isfirst_time = false;
    ASSERT_TRUE(touches.Click("ResetButton"));
    EXPECT_EQ(FireBaseParameters::fail_screen_action_CONST, "reset");
    EXPECT_TRUE(GameManagerData::isfirst_time);
    EXPECT_EQ(Saved()["levelTag"], "Unsolved");
    EXPECT_EQ(Saved()["current_diffrences"], 4);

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
    EXPECT_FALSE(AtomicFile::Exists(data_dir / "Levels/7/CurrentData.json"));

    engine.SetAppPaused(true);
    nlohmann::json saved = Saved();
    EXPECT_EQ(saved["current_diffrences"], 3);
    EXPECT_EQ(saved["current_mistakes_made"], 1);
    EXPECT_EQ(saved["levelTag"], "Unsolved");
    EXPECT_EQ(saved["isfirst_time"], false);
    EXPECT_EQ(saved["diff_index"], nlohmann::json::array({true, false, false, false, true}));
    EXPECT_NEAR(saved["current_seconds"].get<double>(), manager->current_seconds, 1e-4);
    // Nothing else changes: play goes on where it was.
    EXPECT_TRUE(manager->playerController->isingame);
    EXPECT_FALSE(Shown(Level().pause_canvas));
    engine.SetAppPaused(false);
    Find(2);
    EXPECT_EQ(manager->diffrences, 2);

    // A finished level keeps its final save.
    Find(1);
    Find(3);
    RunFrames(1);
    ASSERT_TRUE(manager->isplayer_Win);
    engine.SetAppPaused(true);
    EXPECT_EQ(Saved()["levelTag"], "Complete");
}

} // namespace

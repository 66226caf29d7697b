/*
 * These tests drive the menu's actions: finding and starting the next level, the reset and quit
 * dialogs, the panels and the store links. A request for the next level travels through static
 * GameManagerData fields: the finished position and loadnext_level are set first, then
 * hub->LoadNextLevel makes the menu act on them. The outcome shows in the same fields, in the
 * raised events and in game_scene_loads. RecordEvents comes after EnterMenu, so that the lists
 * hold only what the tested action raises.
 */
#include "game/menu/MenuManager.h"
#include "engine/device/Device.h"
#include "engine/device/HeadlessUrlOpener.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameManagerData.h"
#include "game/core/Settings.h"
#include "game/menu/Feedback.h"
#include "game/menu/LevelIndex.h"
#include "game/menu/PlayerStats.h"
#include "game/scenes/MenuScene.h"
#include "tests/support/game/MenuSceneFixture.h"

#include <set>

namespace {

class MenuManagerTest : public MenuSceneFixture {
protected:
    // Ten levels (or `count`), the given positions won.
    void StartWithComplete(std::set<int> complete, int count = 10) {
        // Saved before StartUp so that the cells are listed as won from the start; positions left
        // out keep whatever state the test saved earlier.
        for (int p : complete) {
            SaveState(p, 0, "Complete", 1);
        }
        StartUp(count);
        EnterMenu();
    }
    // The level end's "next": stores the finished position and asks the menu for the next one.
    void AskForNextAfter(int position) {
        GameManagerData::levelindex_data = position;
        GameManagerData::loadnext_level = true;
        hub->LoadNextLevel();
        // The request is not finished when LoadNextLevel returns; the checks after this helper
        // rely on this time having passed.
        RunSeconds(0.3);
    }
};

// One search: the won positions, the position just played and the position expected next, or -1
// when there is none.
struct SearchCase {
    const char *name;
    std::set<int> complete;
    int current;
    int expected;
};

class NextLevelSearchTest : public MenuManagerTest,
                            public ::testing::WithParamInterface<SearchCase> {};

// Calls the search directly, with no request pending, so no level is started and only the returned
// position matters.
TEST_P(NextLevelSearchTest, FindsTheFirstLevelNotCompletedAfterThenBefore) {
    const SearchCase &c = GetParam();
    StartWithComplete(c.complete);
    EXPECT_EQ(Menu().GeatFirstActiveLevel(c.current), c.expected) << c.name;
}

// All cases use ten levels. In "wraps to the start" the search from 3 finds 4 to 9 won, goes back
// to 0, which is won too, and settles on 1. In "never the current one" position 3 is the only
// level not won, yet the answer is -1 rather than 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextLevelSearchTest,
    ::testing::Values(SearchCase{"the one after", {}, 3, 4},
                      SearchCase{"skips won levels", {4, 5}, 3, 6},
                      SearchCase{"wraps to the start", {0, 4, 5, 6, 7, 8, 9}, 3, 1},
                      SearchCase{"never the current one", {0, 1, 2, 4, 5, 6, 7, 8, 9}, 3, -1},
                      SearchCase{"everything won", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, -1},
                      SearchCase{"from the first", {1, 2}, 0, 3}));

TEST_F(MenuManagerTest, WrapAroundLogsTheChosenCellsTag) {
    // Position 1 is not in the won set below, so it keeps this state and its tag is what the log
    // line shows.
    SaveState(1, 2, "Unsolved");
    StartWithComplete({0, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(Menu().GeatFirstActiveLevel(3), 1);
    EXPECT_EQ(CountLogLinesContaining("error: Unsolved"), 1);
}

TEST_F(MenuManagerTest, NextAfterALevelStartsTheFirstOneNotCompletedOnce) {
    StartWithComplete({0, 4, 5, 6, 7, 8, 9});
    RecordEvents();
    AskForNextAfter(3);
    EXPECT_FALSE(GameManagerData::loadnext_level);
    // The search from 3 wraps round to 1, and the stored position moves from the finished level to
    // the chosen one.
    EXPECT_EQ(GameManagerData::levelindex_data, 1);
    EXPECT_EQ(GameManagerData::levelid_data, LevelId(1));
    EXPECT_EQ(Menu().nextlevel_index, 1);
    EXPECT_EQ(CountRaised("OnLevelPlayed"), 1);
    EXPECT_EQ(CountRaised("OnMain_Screen_Action_Level"), 1);
    EXPECT_EQ(FireBaseParameters::main_screen_second_CONST, 0);
    RunUntilScene(2);
    // Counts scene loads, so a level started twice would fail here even though the active scene
    // would look right.
    EXPECT_EQ(game_scene_loads, 1);
}

TEST_F(MenuManagerTest, NextAfterTheLastPositionClosesTheCoverAndStays) {
    StartWithComplete({});
    RecordEvents();
    // Positions 0 to 8 are all unwon, yet none is started: after the last position the request
    // ends instead of wrapping round.
    AskForNextAfter(9);
    EXPECT_EQ(CountRaised("OnLevelPlayed"), 0);
    RunFrames(5);
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 1);
    EXPECT_FALSE(GameManagerData::loadnext_level);
    EXPECT_EQ(game_scene_loads, 0);
}

TEST_F(MenuManagerTest, NextWithEverythingWonClosesTheCoverAndStays) {
    StartWithComplete({0, 1, 2, 3, 4}, 5);
    SceneObject *cover = Menu().black_screen.Get();
    ASSERT_NE(cover, nullptr);
    // Set by hand instead of through AskForNextAfter, whose 0.3 seconds would run past the moment
    // when the cover is still up.
    GameManagerData::levelindex_data = 2;
    GameManagerData::loadnext_level = true;
    hub->LoadNextLevel();
    RunFrames(2);
    EXPECT_TRUE(cover->IsActiveSelf()) << "the cover is up while the next level is sought";
    RunSeconds(0.3);
    EXPECT_EQ(Menu().nextlevel_index, -1);
    EXPECT_FALSE(cover->IsActiveSelf());
    EXPECT_FALSE(GameManagerData::CloseBlackScreen) << "the cover consumed the request";
    EXPECT_EQ(game_scene_loads, 0);
}

TEST_F(MenuManagerTest, NextWithNoLevelsListedDoesNothing) {
    StartUp(0);
    EnterMenu();
    RecordEvents();
    GameManagerData::loadnext_level = true;
    hub->LoadNextLevel();
    RunSeconds(0.3);
    // With an empty list the request is left pending, unlike the cases above where it is cleared
    // even when no level starts.
    EXPECT_TRUE(GameManagerData::loadnext_level);
    EXPECT_EQ(CountRaised("OnLevelPlayed"), 0);
}

TEST_F(MenuManagerTest, ResetDialogOpenedForTwoCellsResetsOnlyTheSecondOnce) {
    StartWithComplete({0, 1}, 3);
    // The counter goes up when a level starts, not when it is won, so the test compares against
    // its value before the reset.
    int starts_before = Stats().level_completed;
    RecordEvents();
    // A won cell opens the reset dialog instead of starting its level. Closing the dialog must
    // also drop this cell as its target, or the later reset would reach cell 0 too.
    CellObject(0).GetComponent<Button>()->Fire();
    ASSERT_TRUE(Click("ResetCloseButton"));
    EXPECT_FALSE(Menu().reset_UI->IsActiveSelf());
    CellObject(1).GetComponent<Button>()->Fire();
    // Firing the same cell twice must not register the reset twice: one press of the button may
    // start only one level.
    CellObject(1).GetComponent<Button>()->Fire();
    ASSERT_TRUE(Click("ResetButton"));

    EXPECT_EQ(CellObject(0).tag, "Complete");
    EXPECT_EQ(CellObject(1).tag, "Level");
    EXPECT_EQ(GameManagerData::levelindex_data, 1);
    EXPECT_EQ(CountRaised("OnLevelPlayed"), 1);
    EXPECT_EQ(Stats().level_completed, starts_before + 1);
    RunUntilScene(2);
    EXPECT_EQ(game_scene_loads, 1);
}

TEST_F(MenuManagerTest, StatisticsPanelVisitAndLeaveOnceEachWithTheOpeningTime) {
    StartUp(1);
    EnterMenu();
    RunSeconds(4.2);
    // Whole seconds at the moment of opening; the three seconds spent in the panel keep this apart
    // from the time of leaving.
    std::int64_t opened_at = static_cast<std::int64_t>(engine.GetClock().Time());
    RecordEvents();
    ASSERT_TRUE(Click("StatsButton"));
    SceneObject *stats_panel = Menu().Acievment_canvas.Get();
    ASSERT_NE(stats_panel, nullptr);
    EXPECT_TRUE(stats_panel->IsActiveSelf());
    EXPECT_FALSE(Menu().menu_canvas->IsActiveSelf());
    RunSeconds(3);
    ASSERT_TRUE(Click("StatsPanelBack"));

    // Each of the panel's two views asks for the values when it is shown (OnAchievment).
    EXPECT_EQ(RaisedEvents(),
              (std::vector<std::string>{"OnMain_Screen_Action_Stats", "OnStats_Screen_Visit",
                                        "OnAchievment", "OnAchievment", "OnStats_Screen_Leave"}));
    EXPECT_EQ(FireBaseParameters::stats_screen_second_CONST, opened_at);
    // The stored opening time goes back to zero on leaving, after it has been reported.
    EXPECT_EQ(Menu().Stats_screen_time, 0);
    EXPECT_FALSE(stats_panel->IsActiveSelf());
    EXPECT_TRUE(Menu().menu_canvas->IsActiveSelf());
}

TEST_F(MenuManagerTest, SettingsPanelOpensOverTheMenuAndCloses) {
    StartUp(1);
    EnterMenu();
    RecordEvents();
    SceneObject *settings_panel = Menu().settings_canvas.Get();
    ASSERT_NE(settings_panel, nullptr);
    EXPECT_FALSE(settings_panel->IsActiveSelf());
    ASSERT_TRUE(Click("SettingsButton"));
    EXPECT_TRUE(settings_panel->IsActiveSelf());
    EXPECT_FALSE(Menu().menu_canvas->IsActiveSelf());
    ASSERT_TRUE(Click("SettingsPanelBack"));
    EXPECT_FALSE(settings_panel->IsActiveSelf());
    EXPECT_TRUE(Menu().menu_canvas->IsActiveSelf());
    // The full list is compared, so it also proves that closing the settings raises no event.
    EXPECT_EQ(RaisedEvents(), (std::vector<std::string>{"OnMain_Screen_Action_Settings",
                                                        "OnSetting_Screen_Visit"}));
}

TEST_F(MenuManagerTest, StartingALevelTargetsTheGameSceneFromAnyScene) {
    StartUp(1);
    EnterMenu();
    // The vibration follows this setting: one "Peek" for the first start, and still one after the
    // second start with the setting off.
    Settings::vabration = true;
    Menu().StartLoadDesiaredLevel();
    ASSERT_TRUE(RunUntilScene(2));
    EXPECT_EQ(Vibrations().Count("Peek"), 1);
    // From the game scene itself the index is capped at 2 (there is no scene 3).
    Settings::vabration = false;
    Menu().StartLoadDesiaredLevel();
    RunFrames(5);
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 2);
    // The active index is 2 before and after the second start, so only this count shows that the
    // scene was loaded again.
    EXPECT_EQ(game_scene_loads, 2);
    EXPECT_EQ(CountLogLinesContaining("no scene has build index"), 0);
    EXPECT_EQ(Vibrations().Count("Peek"), 1);
}

TEST_F(MenuManagerTest, QuitNeedsItsConfirmation) {
    StartUp(1);
    EnterMenu();
    ASSERT_TRUE(Click("QuitButton"));
    ASSERT_TRUE(Menu().quit_Game->IsActiveSelf());
    ASSERT_TRUE(Click("QuitDialogNo"));
    EXPECT_FALSE(Menu().quit_Game->IsActiveSelf());
    // Refusing closes the dialog without asking the engine to quit, and the dialog can be opened
    // again afterwards.
    EXPECT_FALSE(engine.QuitRequested());
    ASSERT_TRUE(Click("QuitButton"));
    ASSERT_TRUE(Click("QuitDialogYes"));
    RunFrames(1);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(MenuManagerTest, LogosReportThenOpenTheirStorePages) {
    StartUp(1);
    EnterMenu();
    RecordEvents();
    ASSERT_TRUE(Click("BorrikLogo"));
    ASSERT_TRUE(Click("TessalyLogo"));
    EXPECT_EQ(RaisedEvents(), (std::vector<std::string>{"OnMain_Screen_Action_Logo_borrik",
                                                        "OnMain_Screen_Action_Logo_tessaly"}));
    // The opened addresses can be read only from the headless opener, so the cast has to succeed
    // before they are compared.
    auto *opener = dynamic_cast<HeadlessUrlOpener *>(&Device::Of(engine).GetUrlOpener());
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{BORRIK_STORE_URL, TESSALY_STORE_URL}));
}

TEST_F(MenuManagerTest, FeedbackPanelOpensFromItsButton) {
    StartUp(1);
    EnterMenu();
    // Reached through the Feedback component's own reference because the panel is still hidden at
    // this point.
    SceneObject *panel = engine.FindObjectOfType<Feedback>()->feedback_main_panel.Get();
    EXPECT_FALSE(panel->IsActiveSelf());
    ASSERT_TRUE(Click("FeedbackButton"));
    EXPECT_TRUE(panel->IsActiveSelf());
}

} // namespace

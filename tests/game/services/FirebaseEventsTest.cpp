// The analytics listener: what a real game scene played by injected touches leaves in its fields
// (a win, then a loss that keeps the medal of the win), the pause leave that resets the pause time,
// the star answers that clear the rate prompt's flag, and a second listener that destroys itself.
#include "engine/scene/SceneObject.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameEvents.h"
#include "game/play/GameLevelManager.h"
#include "game/play/GameManager.h"
#include "game/services/FirebaseEvents.h"
#include "tests/support/TouchDriver.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

namespace {

class FirebaseEventsTest : public GameSceneTest {
protected:
    FirebaseEventsTest() {
        listener = engine.CreateObject("FirebaseEvents")->AddComponent<FirebaseEvents>();
    }
    GameManager &StartLevel() {
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunUntilJudging();
        return *Manager();
    }
    void Miss(GameManager &manager) {
        touches.Tap(touches.PicturePoint(manager, {0, -100}, false));
    }
    void Press(const std::string &name) {
        SceneObject *object = engine.Find(name);
        ASSERT_NE(object, nullptr) << name;
        buttons.TapObject(*object);
    }

    FirebaseEvents *listener = nullptr;
    GameSceneTouches touches{engine};
    TouchDriver buttons{engine};
};

TEST_F(FirebaseEventsTest, ALostLevelIsRecordedWithTheMedalOfTheLastWin) {
    GameManager &won = StartLevel();
    for (int slot = 0; slot < 5; ++slot) {
        touches.Tap(touches.DiffPoint(won, slot, false));
    }
    RunSeconds(1.5); // the win screen opens after its delay
    EXPECT_EQ(listener->level_finished_status, "Passed");
    EXPECT_EQ(listener->level_finished_medal, "Gold");

    GameManager &lost = StartLevel();
    EXPECT_EQ(listener->level_name, "7");
    Press("HintButton");
    while (lost.current_seconds < 42.6f) {
        RunFrames(1);
    }
    Miss(lost);
    Miss(lost);
    Miss(lost);
    RunFrames(1);
    ASSERT_TRUE(lost.isplayer_lost);
    ASSERT_GT(lost.current_seconds, 42.6f);
    ASSERT_LT(lost.current_seconds, 43.0f);

    EXPECT_EQ(listener->level_name, "7");
    EXPECT_EQ(listener->level_finished_status, "Failed");
    EXPECT_EQ(listener->level_finished_time, 42);
    EXPECT_EQ(listener->level_finished_missclicks, 3);
    EXPECT_EQ(listener->level_finished_hint, 1);
    EXPECT_EQ(listener->level_finished_magglass, 0);
    EXPECT_EQ(listener->level_finished_medal, "Gold") << "a loss does not reset the medal";
}

TEST_F(FirebaseEventsTest, LeavingThePauseScreenRecordsThePauseAndResetsItsTime) {
    GameManager &manager = StartLevel();
    RunSeconds(3);
    Press("PauseButton");
    ASSERT_TRUE(manager.gameLevelManager->pause_canvas->IsActiveSelf());
    std::int64_t paused_at = FireBaseParameters::level_pause_time_CONST;
    EXPECT_GE(paused_at, 3);
    RunSeconds(2);
    Press("ResumeArea");
    RunFrames(1);
    EXPECT_FALSE(manager.gameLevelManager->pause_canvas->IsActiveSelf());
    EXPECT_EQ(listener->level_pause_time, paused_at);
    EXPECT_EQ(listener->level_name, "7");
    EXPECT_EQ(FireBaseParameters::level_pause_time_CONST, 0);
}

// Which field each handler records, from which parameter; the other fields stay as they were.
TEST_F(FirebaseEventsTest, EachHandlerRecordsItsOwnFields) {
    FireBaseParameters::main_screen_second_CONST = 11;
    FireBaseParameters::stats_screen_second_CONST = 12;
    FireBaseParameters::help_screen_number_CONST = "3";
    FireBaseParameters::help_screen_second_CONST = 14;
    FireBaseParameters::level_name_CONST = "42";
    FireBaseParameters::win_screen_action_CONST = "Next";
    FireBaseParameters::fail_screen_action_CONST = "Retry";

    hub->FireBaseStatsScreenVisit();
    EXPECT_EQ(listener->stats_screen_second, 0);
    hub->FireBaseStatsScreenLeave();
    EXPECT_EQ(listener->stats_screen_second, 12);
    hub->FireBaseMainScreenEvents(4); // the visit records nothing
    EXPECT_EQ(listener->main_screen_second, 0);
    hub->FireBaseMainScreenEvents(2); // completed tab
    EXPECT_EQ(listener->main_screen_second, 11);
    hub->FireBaseHelpScreenVisit();
    EXPECT_EQ(listener->help_screen_number, "3");
    EXPECT_EQ(listener->help_screen_second, 0);
    hub->FireBaseHelpScreenLeave();
    EXPECT_EQ(listener->help_screen_second, 14);
    hub->FireBaseWinScreenLeave();
    EXPECT_EQ(listener->win_screen_action, "Next");
    EXPECT_EQ(listener->level_name, "42");
    EXPECT_EQ(listener->fail_screen_action, "");
    hub->FireBaseFailScreenLeave();
    EXPECT_EQ(listener->fail_screen_action, "Retry");
    EXPECT_EQ(listener->level_finished_status, "");

    // The star answers clear the flag the rate prompt sets just before it raises one.
    GameEvent *const stars[] = {&hub->OnRateUs_Pop_1_Star, &hub->OnRateUs_Pop_3_Star,
                                &hub->OnRateUs_Pop_5_Star};
    for (GameEvent *star : stars) {
        FireBaseParameters::Rate_Us_Star_CONST = true;
        star->Raise();
        EXPECT_FALSE(FireBaseParameters::Rate_Us_Star_CONST);
    }
    FireBaseParameters::Rate_Us_Star_CONST = true;
    hub->RateUsClosed();
    EXPECT_TRUE(FireBaseParameters::Rate_Us_Star_CONST);
}

TEST_F(FirebaseEventsTest, ASecondListenerDestroysItselfAndEachEventReachesOneHandler) {
    RunFrames(1);
    EXPECT_EQ(hub->OnLevel_Screen_Started.HandlerCount(), 1);
    SceneObject *second = engine.CreateObject("FirebaseEvents");
    auto *duplicate = second->AddComponent<FirebaseEvents>();
    Ref<SceneObject> second_ref = second->Self();
    // Within the frame that made it, before it goes, an event still reaches one handler.
    FireBaseParameters::level_name_CONST = "5";
    hub->FireBaseLevelScreenStarted();
    EXPECT_EQ(duplicate->level_name, "");
    EXPECT_EQ(listener->level_name, "5");
    RunFrames(1);
    EXPECT_FALSE(second_ref);
    EXPECT_EQ(FirebaseEvents::firebaseEvents_instance.Get(), listener);

    int subscribed = 0;
    for (GameEvent *event :
         {&hub->OnMain_Screen_Action_All, &hub->OnMain_Screen_Visit, &hub->OnStats_Screen_Leave,
          &hub->OnLevel_Screen_Finished, &hub->OnLevel_Screen_Pause_Leave, &hub->OnAd_view,
          &hub->Ontwenty_Level_Finish, &hub->OnRateUs_Pop_4_Star, &hub->OnRateUs_Pop_External}) {
        subscribed += event->HandlerCount();
    }
    EXPECT_EQ(subscribed, 9);
    // Events the listener does not handle.
    EXPECT_EQ(hub->OnLevelPlayed.HandlerCount(), 0);
    EXPECT_EQ(hub->OnAchievment.HandlerCount(), 0);

    // Disabled, it holds no subscription; enabled again, one each.
    listener->SetEnabled(false);
    EXPECT_EQ(hub->OnRateUs_Pop_Shown.HandlerCount(), 0);
    listener->SetEnabled(true);
    EXPECT_EQ(hub->OnRateUs_Pop_Shown.HandlerCount(), 1);
}

} // namespace

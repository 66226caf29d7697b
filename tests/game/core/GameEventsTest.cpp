// The hub: dispatch codes, handler multiplicity and removal, the single live hub across scene
// loads, and the static records' start values.
#include "engine/scene/SceneManager.h"
#include "game/core/GameManagerData.h"
#include "game/core/ProjectConsts.h"
#include "game/core/Settings.h"
#include "tests/support/game/GameTest.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Being a Behaviour lets it sit on a scene object and be passed as the target of a handler; the
// public count shows how often the handler ran.
class Listener : public Behaviour {
public:
    int found = 0;
    void Count() { ++found; }
};

class GameEventsTest : public GameTest {
protected:
    // Recording begins before the test body, so RaisedEvents() holds what the body raises from its
    // first statement on.
    GameEventsTest() { RecordEvents(); }
};

TEST_F(GameEventsTest, SoundCodesRaiseTheirEventsAndOthersNothing) {
    // Nine codes go in and seven events come out, so two codes must stay silent. Code 1 raises
    // Onfounddiffernece, as the tests below rely on, and that event is listed once, so code 0 is
    // one of the silent two.
    for (int code = 0; code <= 8; ++code) {
        hub->playSFX(code);
    }
    // ElementsAre compares order and length as well, so an event raised twice or by a wrong code
    // fails here.
    EXPECT_THAT(RaisedEvents(),
                ElementsAre("Onfounddiffernece", "Onmissclick", "Onhintuse", "Onplayerwon",
                            "Onhomepress", "OnLevelSelect", "Onplayerlose"));
}

TEST_F(GameEventsTest, MainScreenCodesRaiseTheirEventsAndOthersNothing) {
    // The range goes past both ends on purpose: twelve codes for nine events, so three of them
    // must raise nothing.
    for (int code = -1; code <= 10; ++code) {
        hub->FireBaseMainScreenEvents(code);
    }
    EXPECT_THAT(RaisedEvents(),
                ElementsAre("OnMain_Screen_Action_All", "OnMain_Screen_Action_Completed",
                            "OnMain_Screen_Action_Unsolved", "OnMain_Screen_Visit",
                            "OnMain_Screen_Action_Logo_borrik", "OnMain_Screen_Action_Settings",
                            "OnMain_Screen_Action_Stats", "OnMain_Screen_Action_Level",
                            "OnMain_Screen_Action_Logo_tessaly"));
}

TEST_F(GameEventsTest, RaiseMethodsRaiseTheirOwnEvent) {
    GameEvents& h = *hub;
    // A new raise method needs a row here with its event's name. The rows run in order, so the
    // recorded event at position i belongs to row i.
    const std::vector<std::pair<std::function<void()>, const char*>> cases = {
        {[&] { h.ShowdAd(); }, "OnShowAd"},
        {[&] { h.LevelPlay(); }, "OnLevelPlayed"},
        {[&] { h.RateUs3Start(); }, "OnRateUs_Pop_3_Star"},
        {[&] { h.FinishtwentyLevels(); }, "Ontwenty_Level_Finish"},
        {[&] { h.FireBaseSettingScreenHelp(); }, "OnSettings_Screen_Help_Clicked"},
        {[&] { h.CloseBlackScreen(); }, "OnBlackScreenClose"},
        {[&] { h.LoadNextLevel(); }, "OnNextLevel"},
        {[&] { h.UpdateLevelsRemain(); }, "OnUpdateLevelsRemain"},
    };
    for (const auto& [raise, event] : cases) {
        raise();
    }
    // This has to be an ASSERT: the loop below indexes the recorded events by row and would read
    // past the end if one were missing.
    ASSERT_EQ(RaisedEvents().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(RaisedEvents()[i], cases[i].second);
    }
}

TEST_F(GameEventsTest, HandlerAddedTwiceRunsTwiceAndRemovingOnceLeavesOne) {
    Listener *listener = engine.CreateObject("listener")->AddComponent<Listener>();
    hub->Onfounddiffernece.Add(listener, &Listener::Count);
    hub->Onfounddiffernece.Add(listener, &Listener::Count);
    hub->playSFX(1);
    // One raise runs both registrations, giving 2. After one removal the next raise adds 1, giving
    // 3, and after the last removal the count stays at 3.
    EXPECT_EQ(listener->found, 2);
    hub->Onfounddiffernece.Remove(listener, &Listener::Count);
    hub->playSFX(1);
    EXPECT_EQ(listener->found, 3);
    hub->Onfounddiffernece.Remove(listener, &Listener::Count);
    hub->Onfounddiffernece.Remove(listener, &Listener::Count); // not there: nothing happens
    hub->playSFX(1);
    EXPECT_EQ(listener->found, 3);
}

TEST_F(GameEventsTest, SecondHubDestroysItselfAndHandlersOnCurrentKeepWorking) {
    // Each scene builds a hub of its own, so every load competes with the hub the fixture already
    // holds.
    for (int index = 0; index < 2; ++index) {
        engine.Scenes().Register(index, "scene", [](Engine &e) {
            e.CreateObject("GameEvents")->AddComponent<GameEvents>();
        });
    }
    Listener *listener = engine.CreateObject("listener")->AddComponent<Listener>();
    // The listener has to outlive both scene loads, because its count is checked at the very end.
    engine.DontDestroyOnLoad(listener->Owner());
    hub->Onfounddiffernece.Add(listener, &Listener::Count);
    engine.Scenes().LoadScene(0);
    // Frames are run after each load so that the scene change and the removal of the extra hub are
    // over before the checks.
    RunFrames(3);
    engine.Scenes().LoadScene(1);
    RunFrames(3);
    EXPECT_EQ(GameEvents::current.Get(), hub);
    EXPECT_EQ(engine.FindObjectsOfType<GameEvents>().size(), 1u);
    GameEvents::current->playSFX(1);
    // A count of exactly 1 shows that the handler was neither lost nor doubled by the two loads.
    EXPECT_EQ(listener->found, 1);
}

TEST(StaticRecordsTest, StartValues) {
    // These are static members read without a fixture to set them up, so a test that changed them
    // earlier in the same process and left them so would make this fail.
    EXPECT_TRUE(GameManagerData::isfirst_time);
    EXPECT_TRUE(GameManagerData::lose_ad);
    EXPECT_DOUBLE_EQ(GameManagerData::Averege_time, 90.0);
    EXPECT_FALSE(GameManagerData::loadnext_level);
    EXPECT_DOUBLE_EQ(GameManagerData::RateUsFirstTimeShow.load(), 0.0);
    EXPECT_DOUBLE_EQ(GameManagerData::RateUsShowAfterClose.load(), 0.0);
    EXPECT_DOUBLE_EQ(GameManagerData::RateUsShowAfterLater.load(), 0.0);
    EXPECT_DOUBLE_EQ(GameManagerData::RateUsFillStarAtStart.load(), 0.0);
    EXPECT_EQ(Settings::tab_use_setting, 1);
    EXPECT_TRUE(Settings::vabration && Settings::sfx_sounds && Settings::music &&
                Settings::counters);
    EXPECT_STREQ(ProjectConsts::AppsLevelsURI, "/apps/glimmerfold/levels_internal.json");
}

TEST_F(GameEventsTest, RaiseWithoutHandlersDoesNothing) {
    // This event stands alone and is not a member of the hub, so raising it must also leave the
    // hub's record empty.
    GameEvent lonely;
    lonely.Raise();
    EXPECT_EQ(lonely.HandlerCount(), 0);
    EXPECT_THAT(RaisedEvents(), IsEmpty());
}

} // namespace

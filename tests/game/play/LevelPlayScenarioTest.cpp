// The level play controller in the real game scene (build index 2 through the scene manager),
// driven by the fixed-step clock: starts, lives and their regeneration, losses, hints, sound
// and analytics events, and the status strips and texts. Finds and misses are reported to the
// controller directly, as the tap input does.
#include "engine/device/Device.h"
#include "engine/device/HeadlessVibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/LevelGameDisplayer.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameManagerData.h"
#include "game/core/Settings.h"
#include "game/play/DiffManager.h"
#include "game/core/DiffStarManager.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameLevelManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayerController.h"
#include "game/play/WinScreenHandle.h"
#include "game/play/ZoomManager.h"
#include "tests/support/game/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

// Scenarios here bring the level to its judging state, call MissClick, FindDiffrence or HintHandle
// on the controller themselves and move time on with RunFrames or RunSeconds. Life, strip and
// counter changes can be checked as soon as such a call returns; wins and losses are checked after
// at least one more frame. The numbers expected rest on the squares level having five differences
// and on a start with three lives.
class LevelPlayTest : public GameSceneTest {
protected:
    // Chooses the squares level afresh, loads the game scene and waits until it judges.
    void StartFreshLevel() {
        // The level has to be chosen before the scene is loaded; every start in these tests keeps
        // that order.
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunUntilJudging();
        // A fatal assertion needs a function returning void, and it leaves only this helper, not
        // the test that called it.
        ASSERT_NE(Manager(), nullptr);
    }

    // Looks the controller up on every call and dereferences it unchecked, so use it only once the
    // scene is loaded and Manager() is known to be non-null.
    GameManager &gm() { return *Manager(); }

    // The name of the one visible state of a strip ("" when none or several are shown).
    static std::string ShownState(const DiffStarManager &strip) {
        // Keeps the name of the last active state while the count decides whether it is valid:
        // with both lives_2 and lives_3 active the count is 2 and the result is "". Empty slots
        // are skipped.
        std::string shown;
        int count = 0;
        for (const auto &star : strip.stars) {
            if (star && star->IsActiveSelf()) {
                shown = star->name;
                ++count;
            }
        }
        return count == 1 ? shown : "";
    }

    HeadlessVibration &Vibrations() {
        // A cast to a reference throws std::bad_cast if the engine's device uses another kind of
        // vibration, so a wrong set-up fails the test at once.
        return dynamic_cast<HeadlessVibration &>(Device::Of(engine).GetVibration());
    }
};

TEST_F(LevelPlayTest, FreshStartHasFullLivesNothingFoundAndATimerFromZero) {
    // Recording starts before the load because the started event is raised while the level starts
    // up; recording later would miss it.
    RecordEvents();
    ChooseLevel(SquaresLevel());
    LoadGameScene();
    ASSERT_NE(Manager(), nullptr);
    // A single frame runs the start-up but ends before judging begins, which is why start_update
    // is still false below.
    RunFrames(1);

    EXPECT_EQ(gm().currentPlayer_hp, 3);
    // This counts the differences still to be found, not those found: it begins at 5 and falls by
    // one with each find, while the strip counts up from found_0.
    EXPECT_EQ(gm().diffrences, 5);
    EXPECT_EQ(gm().level_id, "7");
    EXPECT_EQ(gm().max_seconds_gold, 30.0f);
    EXPECT_EQ(gm().max_mistakes_silver, 2.0f);
    EXPECT_EQ(ShownState(*gm().starManager.Get()), "found_0");
    EXPECT_EQ(ShownState(*gm().heartManager.Get()), "lives_3");
    EXPECT_EQ(CountRaised("OnLevel_Screen_Started"), 1);
    EXPECT_EQ(FireBaseParameters::level_name_CONST, "7");
    EXPECT_EQ(StoredInt("LevelPlayed"), 1);
    EXPECT_FALSE(gm().start_update);

    RunUntilJudging();
    RunSeconds(1.0);
    // The half-second preparation counts towards the level's time.
    EXPECT_NEAR(gm().current_seconds, 1.5f, 0.05f);
}

TEST_F(LevelPlayTest, ContinuationRestoresProgressWithFullLivesAndTheTimerGoesOn) {
    CurrentLevelData saved;
    // Must agree with diff_index below: two of its five entries are true, so 5 - 2 = 3 differences
    // remain.
    saved.current_diffrences = 3;
    saved.current_hint_use = 1;
    saved.current_mistakes_made = 2;
    saved.current_seconds = 41.5f;
    saved.diff_index = {true, false, false, true, false};
    saved.current_magglass = 2;
    ChooseSavedLevel(SquaresLevel(), saved);
    LoadGameScene();
    RunUntilJudging();

    EXPECT_FALSE(gm().isfirst_time);
    // The two saved mistakes do not reduce the lives; a continued level begins with all three
    // again.
    EXPECT_EQ(gm().currentPlayer_hp, 3);
    EXPECT_EQ(gm().diffrences, 3);
    EXPECT_EQ(gm().current_hint_use, 1);
    EXPECT_EQ(gm().current_mistakes_made, 2);
    EXPECT_EQ(gm().current_magglass_use, 2);
    // The outer parentheses keep the preprocessor from splitting the brace list at its commas into
    // extra macro arguments.
    EXPECT_EQ(gm().diff_found, (std::vector<bool>{true, false, false, true, false}));
    EXPECT_EQ(ShownState(*gm().starManager.Get()), "found_2");
    EXPECT_EQ(ShownState(*gm().heartManager.Get()), "lives_3");
    // The found marks of the saved finds reappear on both pictures, and only those.
    ASSERT_EQ(gm().diffSpriteDowns.size(), 5u);
    // Each slot has one manager on the lower picture and one on the upper. They must carry the
    // saved state alike and point at each other, since a find on one picture is also marked on the
    // other.
    for (size_t j = 0; j < 5; ++j) {
        DiffManager *down = gm().diffSpriteDowns[j]->diffManager.Get();
        DiffManager *up = gm().diffSpriteUPs[j]->diffManager.Get();
        ASSERT_NE(down, nullptr);
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(down->index, static_cast<int>(j));
        EXPECT_EQ(down->diffManager_mirror.Get(), up);
        EXPECT_EQ(up->diffManager_mirror.Get(), down);
        bool found = saved.diff_index[j];
        EXPECT_EQ(down->isfound, found) << j;
        EXPECT_EQ(up->isfound, found) << j;
        // Slots 0 and 3 were saved as found, so their marks are active; the marks of 1, 2 and 4
        // exist but stay inactive.
        EXPECT_EQ(down->found_integration->IsActiveSelf(), found) << j;
        EXPECT_EQ(up->found_integration->IsActiveSelf(), found) << j;
    }
    RunSeconds(1.0);
    // The saved 41.5 s plus half a second of preparation plus the second run here gives 43.0 s.
    EXPECT_NEAR(gm().current_seconds, 41.5f + 1.5f, 0.05f);
    // Continuing a level leaves the stored count at 1, the same value a fresh start gives.
    EXPECT_EQ(StoredInt("LevelPlayed"), 1);
}

TEST_F(LevelPlayTest, AMissCostsALifeThatComesBackAfterFiveSeconds) {
    StartFreshLevel();
    // The life, the mistake, the strip and the stored count all change inside this call, so no
    // frame is needed before the checks.
    gm().MissClick();
    EXPECT_EQ(gm().currentPlayer_hp, 2);
    EXPECT_EQ(gm().current_mistakes_made, 1);
    EXPECT_EQ(ShownState(*gm().heartManager.Get()), "lives_2");
    EXPECT_EQ(StoredFloat("Wrong"), 1.0f);

    // The two waits bracket the regeneration: at 4.9 s the life is still gone, at 5.1 s it is
    // back.
    RunSeconds(4.9);
    EXPECT_EQ(gm().currentPlayer_hp, 2);
    RunSeconds(0.2);
    EXPECT_EQ(gm().currentPlayer_hp, 3);
    EXPECT_EQ(ShownState(*gm().heartManager.Get()), "lives_3");
    EXPECT_FALSE(gm().isplayer_lost);
}

TEST_F(LevelPlayTest, ThreeMissesWithinFiveSecondsLoseTheLevel) {
    StartFreshLevel();
    // Recording begins after the start, so the counts below hold only what the misses and the loss
    // raise.
    RecordEvents();
    // The misses fall at 0, 1 and 2 s and take the lives from 3 to 0. The earliest regeneration is
    // due at 5 s, too late to help.
    gm().MissClick();
    RunSeconds(1.0);
    gm().MissClick();
    RunSeconds(1.0);
    gm().MissClick();
    EXPECT_EQ(gm().currentPlayer_hp, 0);
    EXPECT_EQ(ShownState(*gm().heartManager.Get()), "lives_0");
    // The strip already shows lives_0 here; the frame gives the controller its turn to judge the
    // loss.
    RunFrames(1);

    EXPECT_TRUE(gm().isplayer_lost);
    EXPECT_FALSE(gm().isplayer_Win);
    EXPECT_EQ(StoredFloat("Lost"), 1.0f);
    EXPECT_EQ(StoredFloat("Wrong"), 3.0f);
    EXPECT_EQ(FireBaseParameters::level_finished_status_CONST, "Failed");
    EXPECT_EQ(FireBaseParameters::level_finished_missclicks_CONST, 3);
    EXPECT_EQ(FireBaseParameters::level_finished_time_CONST, 2); // 0.5 + 2 s, truncated
    EXPECT_EQ(CountRaised("Onplayerlose"), 1);
    EXPECT_EQ(CountRaised("OnLevel_Screen_Finished"), 1);

    // Pending regenerations never revive a player at 0, and the timer has stopped.
    float seconds = gm().current_seconds;
    // The regenerations are due 5, 6 and 7 s after the first miss. This wait runs from 2 s to 8 s
    // and so passes all three.
    RunSeconds(6.0);
    EXPECT_EQ(gm().currentPlayer_hp, 0);
    EXPECT_EQ(gm().current_seconds, seconds);
    // The loss is reported once, not again on each later frame at 0 lives.
    EXPECT_EQ(CountRaised("Onplayerlose"), 1);
}

TEST_F(LevelPlayTest, AFindGivesBackALifeAndPendingRegenerationsRefillToThree) {
    StartFreshLevel();
    gm().MissClick();
    RunSeconds(1.0);
    gm().MissClick();
    RunSeconds(1.0);
    // Two misses have left one life; the find gives one back, making 2.
    gm().FindDiffrence();
    EXPECT_EQ(gm().currentPlayer_hp, 2);
    EXPECT_EQ(gm().diffrences, 4);
    EXPECT_EQ(ShownState(*gm().heartManager.Get()), "lives_2");
    EXPECT_EQ(ShownState(*gm().starManager.Get()), "found_1");

    // The first miss was 2 s ago, so this wait ends 5.1 s after it. The second miss came one
    // second later and is due at 6 s, inside the next wait.
    RunSeconds(3.1); // the first miss's regeneration is due
    EXPECT_EQ(gm().currentPlayer_hp, 3);
    RunSeconds(1.0); // the second one finds full lives and gives nothing
    EXPECT_EQ(gm().currentPlayer_hp, 3);
    EXPECT_EQ(ShownState(*gm().heartManager.Get()), "lives_3");
}

TEST_F(LevelPlayTest, AFindAtFullLivesChangesNoLife) {
    StartFreshLevel();
    // Three lives are the ceiling, so the find only lowers the remaining count from 5 to 4.
    gm().FindDiffrence();
    EXPECT_EQ(gm().currentPlayer_hp, 3);
    EXPECT_EQ(gm().diffrences, 4);
    EXPECT_EQ(ShownState(*gm().heartManager.Get()), "lives_3");
    // The key must be spelled exactly as the controller stores it.
    EXPECT_EQ(StoredFloat("Differnces"), 1.0f);
}

TEST_F(LevelPlayTest, ASecondHintPressWithinTheCoolDownVibratesAndCountsButStartsNoHint) {
    StartFreshLevel();
    RecordEvents();
    // Earlier vibrations are dropped so that the count below covers the two presses alone.
    Vibrations().Clear();
    gm().HintHandle();
    // A copy, so that its size can be compared after the second press whatever happens to the
    // controller's own list.
    std::vector<Ref<DiffManager>> first_candidates = gm().temp;
    RunSeconds(0.05);
    gm().HintHandle();

    // The two counters differ on purpose: the level's own hint count ignores the refused press,
    // while the stored "Hint" total and the vibration take in both presses.
    EXPECT_EQ(gm().current_hint_use, 1);
    EXPECT_EQ(StoredFloat("Hint"), 2.0f);
    EXPECT_EQ(Vibrations().Count("Peek"), 2);
    EXPECT_EQ(CountRaised("Onhintuse"), 1);
    EXPECT_FALSE(gm().canuse_hint);
    EXPECT_EQ(gm().temp.size(), first_candidates.size());

    // Outlasts the tenth of a second before the hint shows and the 0.2 s after it, with 0.05 s to
    // spare. By then the candidates are cleared and the button is free again.
    RunSeconds(0.1 + 0.2 + 0.05);
    EXPECT_TRUE(gm().canuse_hint);
    EXPECT_TRUE(gm().temp.empty());
    gm().HintHandle();
    EXPECT_EQ(gm().current_hint_use, 2);
    EXPECT_EQ(CountRaised("Onhintuse"), 2);
}

TEST_F(LevelPlayTest, AHintWithNothingLeftToFindShowsNothingAndFreesTheButton) {
    StartFreshLevel();
    // No frame runs between these finds, so all five are found while the win has not yet been
    // judged.
    for (int i = 0; i < 5; ++i) {
        gm().FindDiffrence();
    }
    // The hint is pressed between the last find and the win.
    gm().HintHandle();
    // The press counts as a used hint even though there is no candidate to show.
    EXPECT_EQ(gm().current_hint_use, 1);
    // Long enough both for the hint to run out and for the win to be judged.
    RunSeconds(0.5);
    EXPECT_TRUE(gm().canuse_hint);
    EXPECT_TRUE(gm().isplayer_Win);
}

// The expected number is how often one action raises its sound event: 1 with sounds on, 0 with
// them off. Tests multiply it by the number of actions.
struct SoundCase {
    bool sfx_sounds;
    int expected_sound_events;
};

class LevelSoundTest : public LevelPlayTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(LevelSoundTest, SoundEventsFollowTheSettingAnalyticsEventsDoNot) {
    Settings::sfx_sounds = GetParam().sfx_sounds;
    // Recording comes before the start here, because the started event is among those counted.
    RecordEvents();
    StartFreshLevel();
    gm().MissClick();
    gm().HintHandle();
    for (int i = 0; i < 5; ++i) {
        gm().FindDiffrence();
    }
    RunFrames(1);
    ASSERT_TRUE(gm().isplayer_Win);

    // With sounds on, five finds give 5 * 1 = 5 events; with sounds off every sound count is 0,
    // while the two analytics events are still raised once each.
    int n = GetParam().expected_sound_events;
    EXPECT_EQ(CountRaised("Onmissclick"), n);
    EXPECT_EQ(CountRaised("Onhintuse"), n);
    EXPECT_EQ(CountRaised("Onfounddiffernece"), 5 * n);
    EXPECT_EQ(CountRaised("Onplayerwon"), n);
    EXPECT_EQ(CountRaised("OnLevel_Screen_Started"), 1);
    EXPECT_EQ(CountRaised("OnLevel_Screen_Finished"), 1);
}

TEST_P(LevelSoundTest, TheLossSoundFollowsTheSettingTheFinishedEventDoesNot) {
    Settings::sfx_sounds = GetParam().sfx_sounds;
    RecordEvents();
    StartFreshLevel();
    // With no time passing between them, the three misses use up the three lives before any can
    // come back.
    for (int i = 0; i < 3; ++i) {
        gm().MissClick();
    }
    RunFrames(1);
    ASSERT_TRUE(gm().isplayer_lost);
    EXPECT_EQ(CountRaised("Onplayerlose"), GetParam().expected_sound_events);
    EXPECT_EQ(CountRaised("Onmissclick"), 3 * GetParam().expected_sound_events);
    EXPECT_EQ(CountRaised("OnLevel_Screen_Finished"), 1);
}

// Each of the two parameterised tests runs once per case, which makes four tests.
INSTANTIATE_TEST_SUITE_P(Sfx, LevelSoundTest,
                         ::testing::Values(SoundCase{true, 1}, SoundCase{false, 0}));

TEST_F(LevelPlayTest, StatusTextsShowLivesAndFindsForTwoSeconds) {
    StartFreshLevel();
    SceneObject *lives = engine.Find("LivesStrip");
    SceneObject *found = engine.Find("FoundStrip");
    ASSERT_NE(lives, nullptr);
    ASSERT_NE(found, nullptr);
    SceneObject *canvas = engine.Find("GameCanvas");
    ASSERT_NE(canvas, nullptr);
    // The holder starts hidden, so it is reached through its canvas and not by a search from the
    // engine.
    SceneObject *status_holder = canvas->FindDescendant("StatusHolder");
    ASSERT_NE(status_holder, nullptr);
    Text *status = status_holder->FindDescendant("StatusText")->GetComponent<Text>();
    EXPECT_FALSE(status_holder->IsActiveSelf());

    // Fires the button's handler directly, with no touch or hit test involved.
    lives->GetComponent<Button>()->Fire();
    EXPECT_EQ(status->text, "Current lives 3 of 3");
    EXPECT_TRUE(status_holder->IsActiveSelf());
    // Just past the two seconds the text stays up.
    RunSeconds(2.1);
    EXPECT_FALSE(status_holder->IsActiveSelf());

    gm().FindDiffrence();
    gm().FindDiffrence();
    // Three of five differences remain after the two finds, so the text must say 5 - 3 = 2.
    found->GetComponent<Button>()->Fire();
    EXPECT_EQ(status->text, "Differences found 2 of 5");
    EXPECT_TRUE(status_holder->IsActiveSelf());
}

} // namespace

namespace {

TEST_F(LevelPlayTest, TheTimerLeavesOutThePauseScreen) {
    StartFreshLevel();
    RunSeconds(2.0);
    GameLevelManager *screens = gm().gameLevelManager.Get();
    PlayerController *input = gm().playerController.Get();
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(input, nullptr);
    // About 2.5 s: the half-second preparation plus the two seconds run above.
    float at_pause = gm().current_seconds;
    screens->Pause();
    RunSeconds(60.0);
    EXPECT_NEAR(gm().current_seconds, at_pause, 0.05f);

    // ExitPause is a routine that takes time, so it is started on the controller and the clock is
    // run until isingame is set again.
    input->StartRoutine(input->ExitPause());
    RunSeconds(0.15);
    ASSERT_TRUE(input->isingame);
    EXPECT_NEAR(gm().current_seconds, at_pause, 0.1f);
    // The level's time ends near 3.5 s; had the pause counted, it would be above 60 s.
    RunSeconds(1.0);
    EXPECT_NEAR(gm().current_seconds, at_pause + 1.0f, 0.1f);
}

TEST_F(LevelPlayTest, TheSceneHoldsEveryPartTheControllerNeeds) {
    StartFreshLevel();
    EXPECT_TRUE(gm().gameLevelManager);
    EXPECT_TRUE(gm().playerController);
    EXPECT_TRUE(gm().zoomManager);
    EXPECT_TRUE(gm().winScreenHandle);
    EXPECT_TRUE(gm().levelGameDisplayer);
    ASSERT_TRUE(gm().starManager);
    ASSERT_TRUE(gm().heartManager);
    // One state for each possible count: found_0 to found_5 make six, and lives_0 to lives_3 below
    // make four.
    EXPECT_EQ(gm().starManager->stars.size(), 6u);
    EXPECT_EQ(gm().heartManager->stars.size(), 4u);
    ASSERT_EQ(gm().diffSpriteDowns.size(), 5u);
    ASSERT_EQ(gm().diffSpriteUPs.size(), 5u);
    for (const char *name : {"GameCanvas", "UpperScroll", "LowerScroll", "UpperImage", "LowerImage",
                             "HintButton", "FoundStrip", "LivesStrip"}) {
        EXPECT_NE(engine.Find(name), nullptr) << name;
    }
    // The win screen waits hidden with its badge and figures.
    SceneObject *win = nullptr;
    // The win canvas is inactive, so it is picked by name from the scene's root objects, which
    // include hidden ones.
    for (const auto &root : engine.Roots()) {
        if (root->name == "WinCanvas") {
            win = root.get();
        }
    }
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->IsActiveSelf());
    for (const char *name :
         {"Badge", "HintUsedText", "MissClickText", "TimeText", "AverageTimeText"}) {
        EXPECT_NE(win->FindDescendant(name), nullptr) << name;
    }
}

} // namespace

namespace {

// Adds up the children of all difference regions on both pictures, counting an empty reference as
// 0. Regions may have other children too, so only the change between two readings shows that a
// hint appeared.
int RegionChildren(GameManager &gm) {
    int count = 0;
    for (auto &down : gm.diffSpriteDowns) {
        count += down ? down->Owner()->ChildCount() : 0;
    }
    for (auto &up : gm.diffSpriteUPs) {
        count += up ? up->Owner()->ChildCount() : 0;
    }
    return count;
}

TEST_F(LevelPlayTest, AHintShowsOnBothPicturesAfterATenthOfASecond) {
    StartFreshLevel();
    int before = RegionChildren(gm());
    gm().HintHandle();
    // Nothing is found yet, so all five differences are candidates for the hint.
    EXPECT_EQ(gm().temp.size(), 5u);
    RunSeconds(0.05);
    // Halfway through the delay nothing has been added; the next wait ends at 0.15 s, past the
    // tenth of a second.
    EXPECT_EQ(RegionChildren(gm()), before);
    RunSeconds(0.1);
    // One hint object on each picture makes two more children, and the candidate list is emptied
    // once the hint is shown.
    EXPECT_EQ(RegionChildren(gm()), before + 2);
    EXPECT_TRUE(gm().temp.empty());
}

TEST_F(LevelPlayTest, AHintWhileMagnifiedZoomsOutFirstAndShowsAfterOneSecond) {
    StartFreshLevel();
    // Puts the controller and the zoom button into the magnified state by hand, without a real
    // zoom. Both flags are needed for the state to be consistent.
    gm().isunder_zoom = true;
    gm().zoomManager->zoom_In = false;
    int before = RegionChildren(gm());
    gm().HintHandle();
    // The forced zoom-out leaves the button offering to magnify again.
    EXPECT_TRUE(gm().zoomManager->zoom_In);
    // The waits bracket the longer delay: nothing at 0.9 s, both hints at 1.1 s.
    RunSeconds(0.9);
    EXPECT_EQ(RegionChildren(gm()), before);
    RunSeconds(0.2);
    EXPECT_EQ(RegionChildren(gm()), before + 2);
}

} // namespace

// Tap input in the real game scene, driven by injected touches: what counts as a tap (hold time,
// double tap), what a tap on a difference, a found difference or a bare picture does, and when
// taps do nothing (no lives, rate prompt up, paused, a finger id the arrays cannot hold).
#include "game/play/PlayerController.h"
#include "engine/device/Device.h"
#include "engine/device/HeadlessVibration.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameManagerData.h"
#include "game/core/Settings.h"
#include "game/play/DiffManager.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameLevelManager.h"
#include "game/play/GameManager.h"
#include "game/play/TapManager.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

#include <cmath>
#include <vector>

namespace {

// Tests press through the injected touches, so a tap passes through recognition and hit testing
// before it reaches the game manager. Screen points are worked out from the loaded scene, which
// means StartLevel has to run before any spot, difference or count is asked for.
class PlayerControllerTest : public GameSceneTest {
protected:
    // The default level is created anew on each call. Calling this again reloads the scene and
    // renews the manager pointer, so pointers and spots from an earlier start must not be used
    // afterwards.
    void StartLevel(std::shared_ptr<PreLevelInfo> level = SquaresLevel()) {
        ChooseLevel(level);
        LoadGameScene();
        RunUntilJudging();
        manager = Manager();
        ASSERT_NE(manager, nullptr);
    }
    // Slots run from 0 to 4; at() throws for others, including a negative slot, which becomes a
    // huge index in the cast.
    DiffManager *Diff(int slot, bool upper) {
        auto index = static_cast<size_t>(slot);
        return upper ? manager->diffSpriteUPs.at(index)->diffManager.Get()
                     : manager->diffSpriteDowns.at(index)->diffManager.Get();
    }
    static bool Shown(const Ref<SceneObject> &object) { return object && object->IsActiveSelf(); }
    // A spot of the picture outside every difference.
    Vec2 BareSpot(bool upper) { return touches.PicturePoint(*manager, {0, -100}, upper); }
    Vec2 DiffSpot(int slot, bool upper = false) { return touches.DiffPoint(*manager, slot, upper); }
    // Derived from the remaining count: with 4 of the 5 differences left, one has been found.
    int Found() { return 5 - manager->diffrences; }
    HeadlessVibration &Vibrations() {
        return dynamic_cast<HeadlessVibration &>(Device::Of(engine).GetVibration());
    }

    GameSceneTouches touches{engine};
    GameManager *manager = nullptr;
};

// One press pattern per case, pressed on difference 0, on a 10 ms frame step so that hold times
// are exact: does the pattern make a tap (a find)?
TEST_F(PlayerControllerTest, TapTimeTable) {
    // At 10 ms a frame, 0.15 s is 15 frames and 0.16 s is 16, so the two presses lie on either
    // side of the hold limit.
    engine.GetClock().SetFixedStep(0.01);
    enum Kind { SHORT, LONG, MOVED, WAIT };
    struct Case {
        const char *name;
        int taps_needed;
        std::vector<Kind> presses;
        bool tap;
    };
    // With double taps a long press clears the count: short (1), long (0), short (1), short (2)
    // makes a tap only at the fourth press. A moved press also drops what came before but counts
    // itself as the first: short (1), moved (1), short (2) is a tap, while short and moved alone
    // is not.
    const Case cases[] = {
        {"0.15 s press", 1, {SHORT}, true},
        {"0.16 s press", 1, {LONG}, false},
        {"moved but lifted quickly", 1, {MOVED}, true},
        {"double: two short presses", 2, {SHORT, SHORT}, true},
        {"double: one press alone", 2, {SHORT, WAIT}, false},
        {"double: long press in between", 2, {SHORT, LONG, SHORT}, false},
        {"double: long press restarts the count", 2, {SHORT, LONG, SHORT, SHORT}, true},
        {"double: moved finger in between", 2, {SHORT, MOVED}, false},
        {"double: moved press counts afresh", 2, {SHORT, MOVED, SHORT}, true},
        {"double: presses too far apart", 2, {SHORT, WAIT, SHORT}, false},
    };
    for (const Case &c : cases) {
        // Adds the case name to any failure in this pass of the loop.
        SCOPED_TRACE(c.name);
        Settings::tab_use_setting = c.taps_needed;
        // A fresh scene for each case, so finds and half-finished double taps do not carry over.
        // The tap setting is changed before it loads.
        StartLevel();
        Vec2 spot = DiffSpot(0);
        for (Kind kind : c.presses) {
            switch (kind) {
            case SHORT:
                touches.Press(spot, 0.15);
                break;
            case LONG:
                touches.Press(spot, 0.16);
                break;
            case MOVED:
                touches.MovedPress(spot, spot + Vec2{4, 0}, 0.1);
                break;
            case WAIT:
                // Longer than the gap allowed between the two presses of a double tap.
                RunSeconds(0.6);
                break;
            }
        }
        EXPECT_EQ(Found(), c.tap ? 1 : 0);
        // A pattern that is no tap must not count as a miss either.
        EXPECT_EQ(manager->current_mistakes_made, 0);
    }
}

TEST_F(PlayerControllerTest, TapRecognitionLogsItsSteps) {
    StartLevel();
    // Uses finger 2, not the default one, to show that the log names the finger that acted. The
    // move is small and quick, so it still ends as a tap.
    touches.MovedPress(BareSpot(false), BareSpot(false) + Vec2{3, 0}, 0.1, 2);
    EXPECT_EQ(CountLogLinesContaining("Finger #2 entered!"), 1);
    EXPECT_EQ(CountLogLinesContaining("Finger #2 moved!"), 1);
    EXPECT_EQ(CountLogLinesContaining("Finger #2 left. Tap time: "), 1);
    EXPECT_EQ(CountLogLinesContaining("Finger #2 TAP DETECTED at: "), 1);
    // The bare spot has no difference under it, so the hit test reports nothing there.
    EXPECT_EQ(CountLogLinesContaining("no collider"), 1);
}

TEST_F(PlayerControllerTest, TapOnUpperDifferenceMarksBothPicturesAndCountsOneFind) {
    StartLevel();
    touches.Tap(DiffSpot(2, true));
    EXPECT_TRUE(Diff(2, true)->isfound);
    EXPECT_TRUE(Diff(2, false)->isfound);
    // Both pictures are marked, yet the remaining count falls by one only.
    EXPECT_EQ(Found(), 1);
    EXPECT_EQ(manager->diff_found, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(Shown(Diff(2, true)->found_integration));
    EXPECT_TRUE(Shown(Diff(2, false)->found_integration));
    EXPECT_EQ(manager->current_mistakes_made, 0);
    EXPECT_EQ(Vibrations().Count("Peek"), 1);
}

TEST_F(PlayerControllerTest, ConcaveDifferenceCountsATapInItsNotch) {
    auto level = SquaresLevel();
    // Difference 0 becomes a "U" whose notch (x -10..10, y -10..50 around the centre) lies
    // outside the polygon but inside its bounds.
    double cx = SquareCentreX(0);
    double cy = SquareCentreY(0);
    // The corners run once around the U; the four middle ones, at x +10 and -10, cut the notch in
    // from the top edge.
    level->DiffsArray[0].Dots = {{cx - 50, cy - 50}, {cx + 50, cy - 50}, {cx + 50, cy + 50},
                                 {cx + 10, cy + 50}, {cx + 10, cy - 10}, {cx - 10, cy - 10},
                                 {cx - 10, cy + 50}, {cx - 50, cy + 50}};
    // The shape has to be changed before this call, which builds the scene from the level.
    StartLevel(level);
    Vec2 notch{static_cast<float>(cx), static_cast<float>(cy + 30)};
    touches.Tap(touches.PicturePoint(*manager, notch, false));
    EXPECT_TRUE(Diff(0, false)->isfound);
    EXPECT_EQ(Found(), 1);
}

TEST_F(PlayerControllerTest, RevisitFlashesBothMarksAndChangesNoCounter) {
    StartLevel();
    touches.Tap(DiffSpot(1));
    ASSERT_EQ(Found(), 1);
    // The first find vibrated as well; clearing leaves only the revisit to be counted.
    Vibrations().Clear();

    // Found on the lower picture and revisited on the upper one, which shows that the flash
    // reaches both whichever side is tapped.
    touches.Tap(DiffSpot(1, true));
    EXPECT_TRUE(Shown(Diff(1, false)->found_integration_tmp));
    EXPECT_TRUE(Shown(Diff(1, true)->found_integration_tmp));
    EXPECT_EQ(Found(), 1);
    EXPECT_EQ(manager->current_mistakes_made, 0);
    EXPECT_EQ(manager->currentPlayer_hp, 3);
    EXPECT_EQ(Vibrations().Count("Peek"), 1);

    // The two waits bracket the end of the flash: still visible after 0.7 s, gone after 0.8 s.
    RunSeconds(0.7); // the flash began ~2 frames ago
    EXPECT_TRUE(Shown(Diff(1, true)->found_integration_tmp));
    RunSeconds(0.1);
    EXPECT_FALSE(Shown(Diff(1, false)->found_integration_tmp));
    EXPECT_FALSE(Shown(Diff(1, true)->found_integration_tmp));
    EXPECT_TRUE(Shown(Diff(1, true)->found_integration)) << "the lasting mark stays";
}

TEST_F(PlayerControllerTest, MissSpawnsTheMarkAtTheHitPointAndVibratesTheErrorPattern) {
    StartLevel();
    Vec2 spot = BareSpot(true);
    touches.Tap(spot);
    EXPECT_EQ(manager->current_mistakes_made, 1);
    EXPECT_EQ(manager->currentPlayer_hp, 2);
    EXPECT_EQ(Vibrations().Count("Nope"), 1);
    // The mark is created as a child of the player controller's object, so it is looked up there.
    SceneObject *mark = manager->playerController->Owner()->FindChild("MissClick");
    ASSERT_NE(mark, nullptr);
    // The expected place comes from the main camera's own conversion of the tapped screen point.
    // Depth is checked apart, as the mark must lie at z 0.
    Vec2 world = engine.MainCamera().ScreenToWorld(spot);
    EXPECT_NEAR(mark->WorldPosition().x, world.x, 0.01);
    EXPECT_NEAR(mark->WorldPosition().y, world.y, 0.01);
    EXPECT_EQ(mark->WorldPosition().z, 0);
    RunSeconds(1.0);
    EXPECT_EQ(manager->playerController->Owner()->FindChild("MissClick"), nullptr)
        << "the mark removes itself";
}

TEST_F(PlayerControllerTest, NoLivesOrTheRatePromptMakeTapsDoNothing) {
    StartLevel();
    // Judging held off so the level is not lost: only the tap input's own guard is tested.
    manager->start_update = false;
    // Set directly and not through misses, so the mistake count stays 0 and any change below comes
    // from a tap.
    manager->currentPlayer_hp = 0;
    touches.Tap(DiffSpot(0));
    touches.Tap(BareSpot(false));
    EXPECT_FALSE(Diff(0, false)->isfound);
    EXPECT_EQ(manager->current_mistakes_made, 0);
    EXPECT_EQ(manager->playerController->Owner()->FindChild("MissClick"), nullptr);
    // An ignored tap keeps the latch until the next finger goes down.
    TapManager &taps = *manager->playerController->tapManager.Get();
    // Recognition still sets the latch for the ignored tap; the guard only stops the tap from
    // acting.
    EXPECT_TRUE(taps.action_on);
    Input::Of(engine).InjectTouchDown(0, 10, 10);
    // The injected touch is read during a frame, so one has to run before the latch can be seen to
    // clear.
    RunFrames(1);
    EXPECT_FALSE(taps.action_on);
    Input::Of(engine).InjectTouchUp(0, 10, 10);
    RunSeconds(0.5);

    // Lives are restored so that the rate prompt is the only thing left holding taps back.
    manager->currentPlayer_hp = 3;
    GameManagerData::RateUsActive = true;
    touches.Tap(DiffSpot(0));
    touches.Tap(BareSpot(false));
    EXPECT_FALSE(Diff(0, false)->isfound);
    EXPECT_EQ(manager->current_mistakes_made, 0);

    // A static flag that outlives the scene, so it is put back before the test ends.
    GameManagerData::RateUsActive = false;
    touches.Tap(DiffSpot(0));
    EXPECT_TRUE(Diff(0, false)->isfound) << "taps work again once the prompt is gone";
}

TEST_F(PlayerControllerTest, FingerIdsTheArraysCannotHoldAreIgnored) {
    StartLevel();
    // Ids 0 to 9 are accepted. 10 is the first beyond the end, -1 lies below the start, and a
    // million would reach far outside the arrays if it were used as an index.
    for (int finger : {10, 12, -1, 1000000}) {
        touches.Tap(DiffSpot(0), finger);
    }
    EXPECT_FALSE(Diff(0, false)->isfound);
    // The ids are dropped before recognition, not merely refused as taps afterwards.
    EXPECT_EQ(CountLogLinesContaining("TAP DETECTED"), 0);
    // 9 is the last id that fits, and the same spot now gives a find.
    touches.Tap(DiffSpot(0), 9);
    EXPECT_TRUE(Diff(0, false)->isfound);
}

TEST_F(PlayerControllerTest, WhilePausedOnlyTheResumeAreaActsAndTheTimerResumesWhereItStood) {
    StartLevel();
    RunSeconds(2);
    RecordEvents();
    // Goes through a real click on the button; the test stops here if the click fails, as nothing
    // below makes sense without the pause.
    ASSERT_TRUE(touches.Click("PauseButton"));
    EXPECT_EQ(CountRaised("OnLevel_Screen_Pause_Visit"), 1);
    EXPECT_EQ(FireBaseParameters::level_name_CONST, "7");
    GameLevelManager &level = *manager->gameLevelManager.Get();
    const float at_pause = manager->current_seconds;
    // The pause keeps the level's time here, so that play can go on from it however long the pause
    // lasts.
    EXPECT_EQ(level.time, at_pause);
    EXPECT_FALSE(level.game_canvas->IsActiveSelf());
    EXPECT_TRUE(level.pause_canvas->IsActiveSelf());

    RunSeconds(60);
    EXPECT_NEAR(manager->current_seconds, at_pause, 0.05);
    // The press lands on the resume area (the whole pause screen), not on the difference
    // beneath it.
    touches.Tap(DiffSpot(0));
    EXPECT_FALSE(Diff(0, false)->isfound);
    // The canvases have already been switched back, but input returns a little later, when
    // isingame is set.
    EXPECT_TRUE(level.game_canvas->IsActiveSelf());
    EXPECT_FALSE(level.pause_canvas->IsActiveSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(manager->playerController->isingame);
    EXPECT_NEAR(manager->current_seconds, at_pause, 0.1);
    RunSeconds(1);
    // The wider tolerance takes in the short delay of leaving the pause.
    EXPECT_NEAR(manager->current_seconds, at_pause + 1, 0.15);

    // The same spot that resumed the game before now reaches the difference.
    touches.Tap(DiffSpot(0));
    EXPECT_TRUE(Diff(0, false)->isfound);
}

} // namespace

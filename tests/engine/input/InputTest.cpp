// Touches are fixed once per frame at the Input stage: every behaviour sees the same ones, each
// finger changes phase at most once per frame, and a finished touch is listed for one frame.
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// What one behaviour saw in one frame: "finger:phase" per touch, or "-" for none.
std::string Snapshot() {
    // Touches are joined in list order, so comparing two snapshots also compares the order in
    // which the fingers are listed.
    std::string seen;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        seen +=
            (seen.empty() ? "" : " ") + std::to_string(t.finger_id) + ":" + TouchPhaseName(t.phase);
    }
    return seen.empty() ? "-" : seen;
}

// Adds one entry per update, so the index in frames is the number of the frame, and a frame
// without touches still takes up a place as "-".
class TouchWatcher : public Behaviour {
public:
    std::vector<std::string> frames;
    void OnUpdate() override { frames.push_back(Snapshot()); }
};

class InputTest : public EngineTest {
protected:
    // The base class is built before this member, so the engine already exists when the reference
    // is taken.
    Input &input = Input::Of(engine);
};

TEST_F(InputTest, EveryBehaviourSeesTheSameTouchesAndEndedTouchesVanishNextFrame) {
    // Two watchers on separate objects record the same frames; any change to the touches between
    // their updates would make the lists differ.
    auto *first = engine.CreateObject("first")->AddComponent<TouchWatcher>();
    auto *second = engine.CreateObject("second")->AddComponent<TouchWatcher>();
    input.InjectTouchDown(3, 100, 200);
    input.InjectTouchDown(7, 300, 400);
    RunFrames(1);
    input.InjectTouchMove(3, 110, 200);
    input.InjectTouchUp(7, 300, 400);
    RunFrames(1);
    input.InjectTouchUp(3, 110, 200);
    // The first of these two frames lists the lifted finger as Ended, the second no longer lists
    // it.
    RunFrames(2);

    EXPECT_THAT(first->frames, ElementsAre("3:Began 7:Began", "3:Moved 7:Ended", "3:Ended", "-"));
    EXPECT_EQ(first->frames, second->frames);
}

TEST_F(InputTest, DownAndUpInjectedTogetherShowBeganThenEndedInTwoFrames) {
    auto *watcher = engine.CreateObject("w")->AddComponent<TouchWatcher>();
    // Five injections wait at once, but a finger changes phase once per frame. The first down
    // takes a frame, the move and the up share the next and show only Ended, then the second tap
    // takes two more. The last two of the six frames are empty.
    input.InjectTouchDown(0, 10, 10);
    input.InjectTouchMove(0, 12, 10);
    input.InjectTouchUp(0, 12, 10);
    input.InjectTouchDown(0, 50, 50); // a second tap of the same finger
    input.InjectTouchUp(0, 50, 50);
    RunFrames(6);
    EXPECT_THAT(watcher->frames, ElementsAre("0:Began", "0:Ended", "0:Began", "0:Ended", "-", "-"));
    EXPECT_FALSE(input.HasPendingInjection());
}

TEST_F(InputTest, PositionDeltaAndStationaryPhase) {
    input.InjectTouchDown(1, 100, 100);
    RunFrames(1);
    input.InjectTouchMove(1, 120, 90);
    // The delta runs from the last frame's position to the newest one: 130 - 100 = 30 and 80 - 100
    // = -20, not just the last step of 10 and -10.
    input.InjectTouchMove(1, 130, 80); // moves in one frame add up
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, (Vec2{130, 80}));
    EXPECT_EQ(moved.delta, (Vec2{30, -20}));

    // With nothing injected the finger stays listed: its position is kept, its delta falls to zero
    // and its phase becomes Stationary.
    RunFrames(1);
    Touch still = Input::GetTouch(0);
    EXPECT_EQ(still.phase, TouchPhase::Stationary);
    EXPECT_EQ(still.delta, (Vec2{0, 0}));
    EXPECT_EQ(still.position, (Vec2{130, 80}));
}

TEST_F(InputTest, PointerFollowsThePrimaryTouch) {
    EXPECT_FALSE(Input::GetMouseButton(0));
    input.InjectTouchDown(4, 10, 20);
    RunFrames(1);
    // In the frame of the touch both the held state and the one-frame "down" edge are true. Button
    // 1 stays up, since one finger stands for button 0 only.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), (Vec2{10, 20}));

    input.InjectTouchDown(5, 500, 500); // a second finger does not take the pointer
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{10, 20}));

    input.InjectTouchUp(4, 15, 25);
    // Lifting the first finger does not release the button while another is down, so no "up" edge
    // may appear yet.
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "finger 5 is still down";
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    input.InjectTouchUp(5, 500, 500);
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The pointer has passed to finger 5, the last to lift, and stays readable at its lift point
    // in the release frame.
    EXPECT_EQ(Input::MousePosition(), (Vec2{500, 500}));
}

TEST_F(InputTest, CancelledTouchIsListedOnceAndMovesOfLiftedFingersAreIgnored) {
    input.InjectTouchDown(2, 10, 10);
    RunFrames(1);
    input.InjectTouchCancel(2);
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // Neither finger is down now: 2 was cancelled and 9 never touched. Their events must not
    // create a touch.
    input.InjectTouchMove(2, 40, 40);
    input.InjectTouchUp(9, 1, 1);
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PinchSpreadsTwoFingersOverItsDuration) {
    // The pinch is centred on (270, 600) and its gap grows from 100 to 300 over four frames, using
    // fingers 10 and 11.
    input.InjectPinch(270, 600, 100, 300, 4 * FRAME, 10, 11);
    std::vector<float> distances;
    for (int frame = 0; frame < 7; ++frame) {
        RunFrames(1);
        if (Input::TouchCount() == 2) {
            Touch a = Input::GetTouch(0);
            Touch b = Input::GetTouch(1);
            EXPECT_EQ(a.finger_id, 10);
            EXPECT_EQ(b.finger_id, 11);
            EXPECT_FLOAT_EQ(a.position.y, 600);
            EXPECT_FLOAT_EQ((a.position.x + b.position.x) / 2, 270);
            distances.push_back(b.position.x - a.position.x);
        } else {
            // A frame without exactly two touches is marked -1, which no real gap here can equal,
            // so the list still has one entry per frame.
            distances.push_back(-1);
        }
    }
    // Down at 100, four moves reaching 300, the up frame (still listed), then gone.
    ASSERT_EQ(distances.size(), 7u);
    // Each of the four moves adds (300 - 100) / 4 = 50, so the gap is 100 on the down frame, 150
    // after one move and 300 after four.
    EXPECT_FLOAT_EQ(distances[0], 100);
    EXPECT_FLOAT_EQ(distances[1], 150);
    EXPECT_FLOAT_EQ(distances[4], 300);
    EXPECT_FLOAT_EQ(distances[5], 300);
    EXPECT_FLOAT_EQ(distances[6], -1);
}

TEST_F(InputTest, OutOfRangeTouchIndexIsLoggedAndGivesADefault) {
    // No frame has run and no touch exists, so even index 0 is out of range. The caller gets a
    // default Touch and one log line rather than a crash.
    Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.finger_id, 0);
    EXPECT_EQ(CountLogLinesContaining("Input::GetTouch: index 0 is out of range"), 1);
}

TEST(InputPerEngineTest, ANewEngineStartsWithoutTouches) {
    {
        // The static calls name no engine, so they must answer for the one now in use. The first
        // engine dies with its finger still down, and the second must not inherit that touch or
        // the pressed button.
        Engine first;
        Input::Of(first).InjectTouchDown(0, 5, 5);
        first.RunFrame();
        ASSERT_EQ(Input::TouchCount(), 1);
    }
    Engine second;
    second.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

} // namespace

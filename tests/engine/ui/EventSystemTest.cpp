// Presses and clicks go to the top-most targeted element only: later in hierarchy order within a
// canvas, higher sort order between canvases. A click is a press and release on the same control
// that never became a drag; each finger is its own press.
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Sends touches through the input layer and checks which buttons react, and in what order. Buttons
// made by Recorded append their name to the journal, so its contents show who was clicked, how
// often and in which sequence. TouchDriver plays the fingers, while the event system picks the
// target under each and decides between click and drag. Positions given to touches are screen
// pixels, whereas element sizes are canvas units, two to a pixel across the default screen.
class EventSystemTest : public EngineTest {
protected:
    // Runs after the member initialisers, so the canvas exists before this first frame.
    EventSystemTest() { RunFrames(1); }

    // A button that writes its name into the journal when clicked.
    Button *Recorded(SceneObject *parent, const std::string &name, const ui::Place &place) {
        Button *button = ui::MakeButton(parent, name, place);
        // The name is captured by value, because the action runs long after Recorded has returned.
        button->AddListener([this, name] { journal.push_back(name); });
        return button;
    }

    std::vector<std::string> journal;
    TouchDriver touch{engine};
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    Vec2 middle{270, 585}; // the centre of the default 540 x 1170 screen
};

// Both buttons share the centre, and the one created later lies on top. "over" reaches 100 units
// from it and "under" 200, so a tap 160 units to the right can hit only "under".
TEST_F(EventSystemTest, ClickOnOverlappingButtonsFiresOnlyTheTopOneWithActionsInOrder) {
    Recorded(canvas, "under", ui::Centered({400, 400}));
    Button *over = Recorded(canvas, "over", ui::Centered({200, 200}));
    over->AddListener([this] { journal.push_back("over second"); });
    over->AddListener([this] { journal.push_back("over third"); });

    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("over", "over second", "over third"));

    journal.clear();
    touch.Tap(middle + Vec2{80, 0}); // 160 units right: outside "over", inside "under"
    EXPECT_THAT(journal, ElementsAre("under"));
}

// The button stays a target without actions, and the listener added later is the only one to run.
TEST_F(EventSystemTest, RemoveAllListenersLeavesTheButtonSilentUntilNewOnesAreAdded) {
    Button *button = Recorded(canvas, "button", ui::Centered({200, 200}));
    button->RemoveAllListeners();
    touch.Tap(middle);
    EXPECT_THAT(journal, IsEmpty());
    button->AddListener([this] { journal.push_back("again"); });
    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("again"));
}

// An action that throws is logged under the button's name, and the next one still runs. An action
// added during a click waits for the following click, so the first tap gives two entries and the
// second gives three.
TEST_F(EventSystemTest, ActionsAddedOrThrowingDuringAClickDoNotDisturbTheOthers) {
    Button *button = Recorded(canvas, "first", ui::Centered({200, 200}));
    button->AddListener([] { throw std::runtime_error("broken action"); });
    button->AddListener([this, button] {
        journal.push_back("third");
        button->AddListener([this] { journal.push_back("added"); });
    });
    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("first", "third"));
    // Counted before the second tap, which makes the same action throw again.
    EXPECT_EQ(CountLogLinesContaining("UI action of 'first' threw: broken action"), 1);
    journal.clear();
    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("first", "third", "added"));
}

// A move of 8 pixels is still a press, while 40 pixels turns it into a drag for good: coming back
// to the starting point does not restore the click. Press and release must both be on the button,
// so starting or ending at {20, 20} gives none.
TEST_F(EventSystemTest, WhatCountsAsAClick) {
    struct Case {
        std::string what;
        Vec2 down;
        std::vector<Vec2> moves;
        Vec2 up;
        bool clicks;
    };
    const Case cases[] = {
        {"press and release inside", middle, {}, middle + Vec2{5, 5}, true},
        {"small wobble under the threshold", middle, {middle + Vec2{8, 0}}, middle, true},
        {"released outside", middle, {}, {20, 20}, false},
        {"moved out past the threshold and back", middle, {middle + Vec2{0, 40}}, middle, false},
        {"pressed outside, released on it", {20, 20}, {}, middle, false},
    };
    Recorded(canvas, "button", ui::Centered({200, 200}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        touch.Down(0, c.down);
        for (Vec2 m : c.moves) {
            touch.MoveTo(0, m);
        }
        touch.Up(0, c.up);
        EXPECT_EQ(journal.size(), c.clicks ? 1u : 0u);
    }
}

// A button that is not interactable still takes the press and so shields what is below it, while
// an image that is no raycast target lets it through.
TEST_F(EventSystemTest, ElementsThatAreNotTargetsAreSkippedAndDisabledButtonsBlock) {
    Recorded(canvas, "under", ui::Centered({400, 400}));
    Button *blocker = Recorded(canvas, "blocker", ui::Centered({200, 200}));

    blocker->interactable = false;
    touch.Tap(middle);
    EXPECT_THAT(journal, IsEmpty()) << "a button that is not interactable swallows the click";

    blocker->Owner()->GetComponent<Image>()->raycast_target = false;
    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("under")) << "not a raycast target: the press goes through";

    journal.clear();
    // Made a target again, so that only hiding can explain why the next tap reaches "under". The
    // button is still not interactable and would otherwise swallow it.
    blocker->Owner()->GetComponent<Image>()->raycast_target = true;
    blocker->Owner()->SetActive(false);
    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("under")) << "hidden elements are never hit";
}

// The icon and the label lie on top of the button and take no click themselves, so a tap on either
// must count for their parent: two taps, two clicks.
TEST_F(EventSystemTest, LabelsAndChildImagesPassTheClickToTheirButton) {
    Button *button = ui::MakeButton(canvas, "Play", ui::Centered({300, 120}), {}, "Play");
    ui::MakeImage(button->Owner(), "Icon", ui::Anchored({0, 0.5f}, {80, 80}));
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    touch.TapObject(*button->Owner()->FindChild("Icon"));
    touch.TapObject(*button->Owner()->FindChild("Text"));
    EXPECT_EQ(clicks, 2);
}

// The panel's centre is 25 units in from the left and 25 below the top. Adding 515 gives 540, the
// middle of the 1080 units across, and the vertical offset likewise leads down to half the height.
// Hit testing must therefore not clip children to their parent's rectangle.
TEST_F(EventSystemTest, ElementsOutsideTheirParentsRectangleAreStillHit) {
    SceneObject *small = ui::MakePanel(canvas, "Small", ui::Anchored({0, 1}, {50, 50}));
    // 540 units right of the panel's centre: the middle of the screen, far outside the panel.
    Recorded(small, "far",
             ui::Centered({200, 200}, {515, 25 - engine.MainCamera().WorldHeight() / 2}));
    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("far"));
}

// The popup wins through its sort order of 5 although the other canvas is newer.
TEST_F(EventSystemTest, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
    SceneObject *popup = ui::MakeCanvas(engine, "Popup", 5);
    SceneObject *hud = ui::MakeCanvas(engine, "Hud", 0); // created later, drawn below
    Recorded(popup, "popup", ui::Centered({200, 200}));
    Recorded(hud, "hud", ui::Centered({200, 200}));
    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("popup"));

    journal.clear();
    // Lowering the order to -1 puts the popup below the other canvas's 0; the next tap must follow
    // the changed value.
    popup->GetComponent<Canvas>()->sort_order = -1;
    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("hud"));
}

// The touch points are the centres of the two buttons: 50 pixels is 100 units from the left edge,
// and 490 is as far from the right. Lifting finger 1 must click "right" without ending finger 0's
// press.
TEST_F(EventSystemTest, FingersPressIndependently) {
    Recorded(canvas, "left", ui::Anchored({0, 0.5f}, {200, 200}));
    Recorded(canvas, "right", ui::Anchored({1, 0.5f}, {200, 200}));
    Vec2 left{50, 585};
    Vec2 right{490, 585};
    touch.Down(0, left);
    touch.Down(1, right);
    EXPECT_EQ(EventSystem::Of(engine).PressedObject(0)->name, "left");
    EXPECT_EQ(EventSystem::Of(engine).PressedObject(1)->name, "right");
    touch.Up(1, right);
    EXPECT_THAT(journal, ElementsAre("right"));
    // Sixty pixels exceeds the drag threshold, so lifting back at the starting point does not
    // click "left".
    touch.MoveTo(0, left + Vec2{0, 60}); // finger 0 drags off: no click for it
    touch.Up(0, left);
    EXPECT_THAT(journal, ElementsAre("right"));
}

// The label covers the middle of the screen but is no target, so finger 4 does not count. Without
// an argument the query asks about any finger.
TEST_F(EventSystemTest, PointerOverUiIsTrueOnlyOverTargets) {
    ui::MakeImage(canvas, "Panel", ui::Anchored({0, 1}, {200, 200}));
    ui::MakeText(canvas, "Label", ui::Centered({600, 200}), "just a label");
    Input &input = Input::Of(engine);

    input.InjectTouchDown(3, 40, 40);   // over the panel
    input.InjectTouchDown(4, 270, 585); // over the label only
    RunFrames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(3));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(4));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(8)) << "no such finger";
    EXPECT_TRUE(EventSystem::IsPointerOverUI());

    input.InjectTouchUp(3, 40, 40);
    RunFrames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(3)) << "still true in the frame the finger lifts";
    RunFrames(1);
    // Finger 4 is still down here, but over the label only, so the general query is false once
    // finger 3 has gone.
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

// A frame runs between Destroy and the release so that the button is really gone by then. The
// finger's press must not keep a usable pointer to it.
TEST_F(EventSystemTest, DestroyedButtonBetweenPressAndReleaseIsNotClicked) {
    Button *button = Recorded(canvas, "doomed", ui::Centered({200, 200}));
    touch.Down(0, middle);
    engine.Destroy(button->Owner());
    RunFrames(1);
    touch.Up(0, middle);
    EXPECT_THAT(journal, IsEmpty());
}

// Three canvases compete: one that survives loads, the fixture's own in the current scene, and one
// built for the loading scene. Before activation the tap in the middle must reach "old";
// afterwards "old" has gone with its scene and "new" takes the same point.
TEST_F(EventSystemTest, UiOfALoadingSceneTakesNoPressesUntilItIsActive) {
    SceneObject *surviving = ui::MakeCanvas(engine, "Menu", 1);
    engine.DontDestroyOnLoad(surviving);
    Recorded(surviving, "menu", ui::Anchored({0, 1}, {200, 200}));
    Recorded(canvas, "old", ui::Centered({200, 200}));
    engine.Scenes().Register(2, "Game", [this](Engine &e) {
        Recorded(ui::MakeCanvas(e, "GameCanvas"), "new", ui::Centered({300, 300}));
    });
    auto load = engine.Scenes().LoadSceneAsync(2);
    load->allow_activation = false;
    // Gives the load time to build the scene, so the tap is made while "new" exists but is not yet
    // active.
    RunFrames(2);
    touch.Tap(middle);
    EXPECT_THAT(journal, ElementsAre("old")) << "the built scene is not live yet";

    journal.clear();
    load->allow_activation = true;
    ASSERT_TRUE(engine.RunUntil([&] { return load->is_done; }, 10));
    touch.Tap(middle);
    // Forty pixels is 80 units, inside the 200-unit corner button, which shows that the surviving
    // canvas still takes presses after the load.
    touch.Tap({40, 40});
    EXPECT_THAT(journal, ElementsAre("new", "menu"));
}

} // namespace

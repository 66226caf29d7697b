// A scroll view over a grid of buttons: a press that moves past the threshold drags the content
// (and clicks nothing), the content stays inside the viewport, the scroll bar reads and sets the
// position, and a scroll view switched off does not move.
#include "engine/ui/ScrollView.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

#include <string>

namespace {

// On the default 540 x 1170 px screen (2 units per pixel) the view is 600 x 800 units, centred:
// screen x 120..420, y 385..785. Ten cells of 200 units make 2000 units of content.
class ScrollViewTest : public EngineTest {
protected:
    ScrollViewTest() {
        SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
        view = ui::MakeScrollView(canvas, "Levels", ui::Centered({600, 800}), false, true);
        content = view->content.Get();
        ui::AddGrid(content->Owner(), {600, 200}, {0, 0}, 1);
        for (int i = 0; i < 10; ++i) {
            Button *cell =
                ui::MakeButton(content->Owner(), "Cell" + std::to_string(i), ui::Centered({0, 0}));
            cell->AddListener([this] { ++clicks; });
        }
        bar = ui::MakeScrollBar(canvas, "Bar", ui::Anchored({1, 0.5f}, {40, 800}), view,
                                ScrollBar::Direction::BottomToTop);
        RunFrames(1);
    }

    float Value() { return view->VerticalNormalizedPosition(); }
    float ContentTop() { return content->WorldRect().YMax(); }
    float ViewTop() { return view->viewport->WorldRect().YMax(); }

    ScrollView *view = nullptr;
    RectTransform *content = nullptr;
    ScrollBar *bar = nullptr;
    int clicks = 0;
    TouchDriver touch{engine};
};

TEST_F(ScrollViewTest, StartsAtTheTopWithTheGridSizingItsContent) {
    EXPECT_FLOAT_EQ(content->WorldRect().height, 2000);
    EXPECT_FLOAT_EQ(ContentTop(), ViewTop());
    EXPECT_FLOAT_EQ(Value(), 1);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    EXPECT_FLOAT_EQ(bar->HandleSize(), 0.4f);
}

TEST_F(ScrollViewTest, APressThatMovesPastTheThresholdDragsAndDoesNotClick) {
    // The drag starts at 580 (20 px past the press) and follows the finger to 500: 80 px.
    touch.Drag({270, 600}, {270, 500}, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(ContentTop(), ViewTop() + 160);
    EXPECT_NEAR(Value(), 1 - 160.0f / 1200, 1e-5);
    EXPECT_NEAR(bar->Value(), Value(), 1e-6);

    touch.Tap({270, 600});
    EXPECT_EQ(clicks, 1) << "a tap on a cell of the scrolled grid still clicks";
}

TEST_F(ScrollViewTest, ScrollingClampsAtBothEndsAndTheBarFollows) {
    touch.Drag({270, 500}, {270, 700}, 4); // pull down at the top: nothing to show above
    EXPECT_FLOAT_EQ(ContentTop(), ViewTop());
    EXPECT_FLOAT_EQ(bar->Value(), 1);

    for (int i = 0; i < 4; ++i) {
        touch.Drag({270, 780}, {270, 390}, 4);
    }
    Rect shown = view->viewport->WorldRect();
    EXPECT_FLOAT_EQ(content->WorldRect().y, shown.y) << "the last cell rests on the bottom";
    EXPECT_FLOAT_EQ(Value(), 0);
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    Rect handle = bar->handle->WorldRect();
    Rect track = bar->Owner()->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(handle.y, track.y);
    EXPECT_FLOAT_EQ(handle.height, track.height * 0.4f);
}

TEST_F(ScrollViewTest, SettingTheBarValueScrollsTheContent) {
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(ContentTop(), ViewTop() + 600);
    view->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
    bar->SetValue(7);
    EXPECT_FLOAT_EQ(Value(), 1) << "values outside 0..1 are clamped";
}

TEST_F(ScrollViewTest, SwitchedOffScrollViewDoesNotMove) {
    struct Case {
        std::string what;
        bool enabled;
        bool vertical;
    };
    const Case cases[] = {{"disabled", false, true}, {"vertical axis off", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        view->SetEnabled(c.enabled);
        view->vertical = c.vertical;
        float top = ContentTop();
        touch.Drag({270, 700}, {270, 450}, 5);
        EXPECT_FLOAT_EQ(ContentTop(), top);
        EXPECT_EQ(clicks, 0) << "the moved press still clicks nothing";
    }
    view->SetEnabled(true);
    view->vertical = true;
    touch.Drag({270, 700}, {270, 450}, 5);
    EXPECT_GT(ContentTop(), ViewTop());
}

TEST_F(ScrollViewTest, CellsOutsideTheViewportAreNotHit) {
    // Cell 5 lies below the viewport (its top is 1000 units under the view's top): its place on
    // screen is outside the mask, so a tap there reaches nothing.
    Rect below = content->Owner()->FindChild("Cell5")->GetComponent<RectTransform>()->ScreenRect();
    ASSERT_GT(below.y, 785);
    touch.Tap(below.Center());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewStaysAtTheTop) {
    for (int i = 3; i < 10; ++i) {
        content->Owner()->FindChild("Cell" + std::to_string(i))->SetActive(false);
    }
    RunFrames(1);
    EXPECT_FLOAT_EQ(content->WorldRect().height, 600);
    touch.Drag({270, 600}, {270, 450}, 5);
    EXPECT_FLOAT_EQ(ContentTop(), ViewTop());
}

// A picture that is itself the content, as the playing field has it: magnified by its scale, it
// pans over its scaled extent, and back at normal size it snaps into the window again.
TEST(ScrollViewZoomTest, ScaledContentPansOverItsScaledExtent) {
    Engine engine;
    engine.GetClock().SetFixedStep(1.0 / 60);
    TouchDriver touch{engine};
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    ScrollView *view = ui::MakeScrollView(canvas, "Upper", ui::TopBand(1000), true, true);
    SceneObject *viewport = view->viewport->Owner();
    engine.DestroyImmediate(view->content->Owner());
    Image *picture = ui::MakeImage(viewport, "Picture", ui::Anchored({0.5f, 1}, {1080, 1000}));
    view->content = picture->GetRectTransform()->RefAs<RectTransform>();
    engine.RunFrame();

    picture->Owner()->local_scale = {2, 2, 1};
    Rect zoomed = picture->GetRectTransform()->WorldRect();
    EXPECT_FLOAT_EQ(zoomed.x, -540);
    EXPECT_FLOAT_EQ(zoomed.width, 2160);

    touch.Down(0, {100, 200});
    touch.MoveTo(0, {120, 200}); // past the threshold: the drag starts here
    touch.MoveTo(0, {320, 200}); // 200 px = 400 units to the right
    EXPECT_FLOAT_EQ(picture->GetRectTransform()->WorldRect().x, -140);
    touch.MoveTo(0, {520, 200});
    EXPECT_FLOAT_EQ(picture->GetRectTransform()->WorldRect().x, 0) << "left edge reached";
    touch.Up(0, {520, 200});

    picture->Owner()->local_scale = {1, 1, 1};
    engine.RunFrame();
    Rect normal = picture->GetRectTransform()->WorldRect();
    EXPECT_FLOAT_EQ(normal.x, 0);
    EXPECT_FLOAT_EQ(normal.YMax(), view->viewport->WorldRect().YMax());
}

} // namespace

// A horizontal strip of pages with its bar, as the help pager drives it: value 0 shows the
// first page, 1 the last; a drag of the strip or of the bar's handle moves the value.
#include "engine/ui/ScrollBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

#include <string>

namespace {

// Five pages of 1080 units in a full-width strip: 4320 units to scroll. The bar spans the
// bottom 1080 x 60 units (screen y 1140..1170 px), its handle a fifth of it.
class ScrollBarTest : public EngineTest {
protected:
    ScrollBarTest() {
        SceneObject *canvas = ui::MakeCanvas(engine, "Help");
        strip = ui::MakeScrollView(canvas, "Pages", ui::Fill(0, 0, 0, 100), true, false);
        RectTransform *content = strip->content.Get();
        content->size_delta.x = 5 * 1080;
        for (int i = 0; i < 5; ++i) {
            ui::MakeImage(content->Owner(), "Page" + std::to_string(i),
                          ui::Anchored({0, 0.5f}, {1080, 1000}, {i * 1080.0f, 0}));
        }
        bar = ui::MakeScrollBar(canvas, "Scrollbar", ui::BottomBand(60), strip,
                                ScrollBar::Direction::LeftToRight);
        RunFrames(1);
    }

    float PageOnScreen() { return -strip->content->WorldRect().x / 1080; }

    ScrollView *strip = nullptr;
    ScrollBar *bar = nullptr;
    TouchDriver touch{engine};
};

TEST_F(ScrollBarTest, ValueRunsFromTheFirstToTheLastPage) {
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    EXPECT_FLOAT_EQ(bar->HandleSize(), 0.2f);
    const float values[] = {0.25f, 0.5f, 1.0f, 0.0f};
    for (float value : values) {
        SCOPED_TRACE(value);
        bar->SetValue(value);
        EXPECT_FLOAT_EQ(PageOnScreen(), value * 4);
        EXPECT_FLOAT_EQ(bar->Value(), value);
    }
}

TEST_F(ScrollBarTest, DraggingTheStripMovesTheValue) {
    // The drag starts 20 px left of the press, then 200 px more: 400 units, a tenth of 4320.
    touch.Drag({500, 500}, {280, 500}, 11);
    EXPECT_NEAR(bar->Value(), 400.0f / 4320, 1e-4);
}

TEST_F(ScrollBarTest, DraggingTheHandleScrollsTheStrip) {
    Vec2 handle = touch.ScreenCenterOf(*bar->handle->Owner());
    touch.Down(0, handle);
    touch.MoveTo(0, handle + Vec2{20, 0});  // the drag begins here
    touch.MoveTo(0, handle + Vec2{236, 0}); // 216 px = 432 units of the 864 the handle can travel
    touch.Up(0, handle + Vec2{236, 0});
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4);
    EXPECT_NEAR(PageOnScreen(), 2, 1e-3);
}

} // namespace

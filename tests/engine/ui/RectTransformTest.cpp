// Anchors, pivot, size and position give the same layout in canvas units on every screen; only
// the canvas height follows the screen's aspect. The object's transform follows the rectangle,
// so 2D hit shapes on UI objects are where the element is.
#include "engine/ui/RectTransform.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <string>

namespace {

// Checks how anchors, pivot, offset and size turn into world and screen rectangles, and how the
// rectangle and the object's transform keep each other in step. Placements run as a table on two
// screens, with the expected rectangle written as a function of the canvas height, since that is
// all that differs between them. The later tests change a parent, a rectangle or a transform and
// read the result. Where the transform or a hit shape is involved, a frame must run first, because
// the layout pass carries the change across.
struct Screen {
    int width_px;
    int height_px;
    float canvas_height; // 1080 units wide, the height follows the aspect
};

struct PlacementCase {
    std::string what;
    ui::Place place;
    // The expected world rectangle given the canvas height.
    std::function<Rect(float)> expected;
};

class RectTransformTest : public EngineTest {
protected:
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
};

TEST_F(RectTransformTest, AnchorsAndPivotGiveTheRightWorldRectangleOnTwoScreens) {
    // The height is 1080 * height_px / width_px: 1080 * 1170 / 540 = 2340, so one pixel is two
    // units on the first screen and one on the second.
    const Screen screens[] = {{540, 1170, 2340}, {1080, 1920, 1920}};
    // The anchors span a quarter to three quarters of the width, 270 to 810, and size adds to that
    // span: 540 + 0 wide, 0 + 100 high. The corner pivot puts the lower left corner on the anchor
    // line.
    ui::Place quarter_band{{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 100}};
    // Insets go left, right, top, bottom. Anchored uses its anchor as the pivot too: from the
    // top-left corner, offset {10, -20} puts the upper edge at h - 20 and the lower one at h -
    // 120.
    const PlacementCase cases[] = {
        {"fill", ui::Fill(),
         [](float h) {
             return Rect{0, 0, 1080, h};
         }},
        {"fill with insets", ui::Fill(10, 20, 30, 40),
         [](float h) {
             return Rect{10, 40, 1050, h - 70};
         }},
        {"top-left corner", ui::Anchored({0, 1}, {200, 100}, {10, -20}),
         [](float h) {
             return Rect{10, h - 120, 200, 100};
         }},
        {"centred", ui::Centered({300, 200}),
         [](float h) {
             return Rect{390, h / 2 - 100, 300, 200};
         }},
        {"bottom-right corner", ui::Anchored({1, 0}, {100, 50}),
         [](float) {
             return Rect{980, 0, 100, 50};
         }},
        {"top band", ui::TopBand(150, 5),
         [](float h) {
             return Rect{0, h - 155, 1080, 150};
         }},
        {"anchor span with corner pivot", quarter_band,
         [](float h) {
             return Rect{270, h / 2, 540, 100};
         }},
    };
    for (const auto &screen : screens) {
        engine.MainCamera().SetScreenSize(screen.width_px, screen.height_px);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what + " on " + std::to_string(screen.width_px) + "x" +
                         std::to_string(screen.height_px));
            SceneObject *element = ui::MakePanel(canvas, c.what, c.place);
            Rect got = element->GetComponent<RectTransform>()->WorldRect();
            Rect want = c.expected(screen.canvas_height);
            // Compared side by side, so a failure names the wrong edge and float rounding is
            // tolerated.
            EXPECT_FLOAT_EQ(got.x, want.x);
            EXPECT_FLOAT_EQ(got.y, want.y);
            EXPECT_FLOAT_EQ(got.width, want.width);
            EXPECT_FLOAT_EQ(got.height, want.height);
            engine.DestroyImmediate(element);
        }
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAndScale) {
    SceneObject *panel = ui::MakePanel(canvas, "Panel", ui::Centered({400, 400}));
    SceneObject *corner = ui::MakePanel(panel, "Corner", ui::Anchored({0, 0}, {100, 100}));
    SceneObject *stretched = ui::MakePanel(panel, "Stretched", ui::Fill(50, 50, 50, 50));
    float mid = engine.MainCamera().WorldHeight() / 2;

    // The panel is centred at x 540, so its left edge is 540 - 200 = 340.
    EXPECT_EQ(corner->GetComponent<RectTransform>()->WorldRect(), (Rect{340, mid - 200, 100, 100}));
    panel->local_scale = {2, 2, 1};
    // Scaling works about the panel's centre: it now spans 800 units, its left edge moves to 140
    // and the child doubles with it.
    EXPECT_EQ(corner->GetComponent<RectTransform>()->WorldRect(), (Rect{140, mid - 400, 200, 200}));
    panel->GetComponent<RectTransform>()->size_delta = {600, 200};
    // The scale of 2 still holds, so the panel covers 1200 x 400 from x = -60. The insets of 50
    // count double as well, which leaves 1000 x 200 from x = 40.
    EXPECT_EQ(stretched->GetComponent<RectTransform>()->WorldRect(),
              (Rect{40, mid - 100, 1000, 200}))
        << "a resized parent resizes a stretched child at once";
}

TEST_F(RectTransformTest, HitShapesOnUiObjectsFollowTheElement) {
    SceneObject *element = ui::MakePanel(canvas, "Target", ui::Centered({100, 100}));
    element->AddComponent<BoxShape2D>()->size = {100, 100};
    auto *rect = element->GetComponent<RectTransform>();
    RunFrames(1);
    // Kept as a fixed screen point, to be tried again once the element has left it.
    Vec2 before = rect->ScreenRect().Center();
    EXPECT_TRUE(Physics2D::RaycastScreen(engine, before));

    // The element reaches 50 units either side of its centre, so a move of 300 clears the old
    // point completely.
    rect->anchored_position = {300, 0};
    RunFrames(1); // the layout pass of the next frame moves the transform
    EXPECT_FALSE(Physics2D::RaycastScreen(engine, before));
    EXPECT_TRUE(Physics2D::RaycastScreen(engine, rect->ScreenRect().Center()));
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheElement) {
    SceneObject *element = ui::MakePanel(canvas, "Dragged", ui::Centered({100, 100}));
    auto *rect = element->GetComponent<RectTransform>();
    RunFrames(1);
    float x = rect->WorldRect().x;
    element->local_position.x += 120;
    // The layout must take the shift into anchored_position instead of putting the element back. A
    // second frame shows that it stays and is not added twice.
    RunFrames(2);
    EXPECT_FLOAT_EQ(rect->WorldRect().x, x + 120);
    EXPECT_FLOAT_EQ(rect->anchored_position.x, 120);
}

TEST_F(RectTransformTest, SafeAreaPanelCoversTheSafePartOfTheScreen) {
    engine.MainCamera().SetScreenSize(540, 1170);
    SceneObject *safe = ui::MakePanel(canvas, "SafeArea", ui::Fill());
    auto *rect = safe->GetComponent<RectTransform>();
    // A notch of 60 px at the top and a 30 px home bar at the bottom.
    ui::ApplySafeArea(*rect, Rect{0, 60, 540, 1080}, engine.MainCamera());
    // The safe area is in pixels from the top, the world rectangle in units from the bottom. The
    // 30 px bar becomes y = 60 and 1080 px become 2160 units; the two 60s are different edges.
    EXPECT_EQ(rect->WorldRect(), (Rect{0, 60, 1080, 2160}));
    EXPECT_EQ(rect->ScreenRect(), (Rect{0, 60, 540, 1080}));
}

} // namespace

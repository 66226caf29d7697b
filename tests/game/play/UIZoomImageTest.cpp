// Zoom and pan in the real game scene: the magnifier button's animation and labels, the pinch
// with its clamp and label, the leading picture dragging the other, scrolling off while two
// fingers are down, and a difference scrolled out of its window neither counting nor showing.
#include "game/play/UIZoomImage.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/play/DiffManager.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameManager.h"
#include "game/play/ZoomManager.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

namespace {

// Drives the two mirrored pictures of a loaded game scene with injected touches and checks the
// scales, labels, scroll switches and tags that result. The fixture keeps raw pointers into the
// scene that SetUp loads, so they hold only while that scene lives. The pinch helpers share `left`
// and `gap`: FingersDown sets them, Spread updates the gap and FingersUp lifts the fingers where
// they last were, so they must be called in that order.
class UIZoomImageTest : public GameSceneTest {
protected:
    void SetUp() override {
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunUntilJudging();
        manager = Manager();
        ASSERT_NE(manager, nullptr);
        zoom = manager->zoomManager.Get();
        ASSERT_NE(zoom, nullptr);
        upper = zoom->uIZoom_Image.Get();
        lower = upper->mirror_object->GetComponent<UIZoomImage>();
        ASSERT_NE(lower, nullptr);
        // Read before any zoom, so the tests can express their limits as multiples of the
        // untouched size.
        normal = upper->initialScale;
    }
    std::string Label() { return zoom->zoom_value->text; }
    float UpperScale() { return upper->Owner()->local_scale.x; }
    float LowerScale() { return lower->Owner()->local_scale.x; }
    bool ButtonShowsReturn() {
        const auto &shown = zoom->zoom_UI->GetComponent<Image>()->picture.texture;
        // The null check matters: two textures that are both unset would otherwise compare equal
        // and pass as the return picture.
        return shown && shown == zoom->zoomOut_sprite.texture;
    }
    // Two fingers down `distance` pixels apart on a line through a spot of the lower picture.
    void FingersDown(float distance) {
        // Half the distance is taken off so the pair is centred on the spot: 200 pixels apart puts
        // the fingers 100 to its left and 100 to its right.
        left = touches.PicturePoint(*manager, {0, -500}, false) - Vec2{distance / 2, 0};
        gap = distance;
        Input::Of(engine).InjectTouchDown(0, left.x, left.y);
        // Both touches go in before the frame runs, so the scene meets them together and not as a
        // one-finger drag first.
        Input::Of(engine).InjectTouchDown(1, left.x + gap, left.y);
        RunFrames(1);
    }
    // Moves the second finger so the distance changes by `change` pixels in one frame (it may
    // leave the screen: only the distance matters).
    void Spread(float change) {
        // The gap is kept here because the next move and the release both work out the second
        // finger's position from it. One frame per call makes each call one pinch step.
        gap += change;
        Input::Of(engine).InjectTouchMove(1, left.x + gap, left.y);
        RunFrames(1);
    }
    void FingersUp() {
        Input::Of(engine).InjectTouchUp(0, left.x, left.y);
        Input::Of(engine).InjectTouchUp(1, left.x + gap, left.y);
        RunFrames(2);
    }

    GameSceneTouches touches{engine};
    GameManager *manager = nullptr;
    ZoomManager *zoom = nullptr;
    UIZoomImage *upper = nullptr;
    UIZoomImage *lower = nullptr;
    Vec3 normal;
    Vec2 left;
    float gap = 0;
};

TEST_F(UIZoomImageTest, ButtonTwiceReturnsToNormalSizeAndCountsTwoUses) {
    ASSERT_EQ(Label(), "100%");
    ASSERT_TRUE(touches.Click("ZoomButton"));
    EXPECT_EQ(Label(), "300%");
    EXPECT_FALSE(zoom->zoom_In);
    // Halfway through the animation the scale must lie strictly between its two ends, while the
    // label has already switched at the press.
    RunSeconds(zoom->seconds / 2);
    EXPECT_TRUE(manager->isunder_zoom);
    EXPECT_GT(UpperScale(), normal.x);
    EXPECT_LT(UpperScale(), zoom->scaleTo.x) << "the zoom is animated";
    // Together with the half above this is one and a half times the duration, so the animation has
    // ended and the scale must equal its target exactly.
    RunSeconds(zoom->seconds);
    EXPECT_EQ(upper->Owner()->local_scale, zoom->scaleTo);
    EXPECT_EQ(lower->Owner()->local_scale, zoom->scaleTo);
    EXPECT_EQ(zoom->scaleTo, normal * 3.0f);

    ASSERT_TRUE(touches.Click("ZoomButton"));
    EXPECT_EQ(Label(), "100%");
    RunSeconds(zoom->seconds / 2);
    EXPECT_TRUE(manager->isunder_zoom) << "still magnified until the normal size is reached";
    RunSeconds(zoom->seconds);
    EXPECT_EQ(upper->Owner()->local_scale, normal);
    EXPECT_EQ(lower->Owner()->local_scale, normal);
    EXPECT_FALSE(manager->isunder_zoom);
    EXPECT_EQ(manager->current_magglass_use, 2);
}

TEST_F(UIZoomImageTest, PinchRaisesTheScaleWithinItsLimitsAndLabelsIt) {
    FingersDown(200);
    const float before = UpperScale();
    // With a normal scale of 1, the added 0.2 gives 1.2, which the label shows as 120.00 %.
    Spread(100);
    // Each picture applies the step to itself and its mirror: 2 x 0.1 x 100 / 100.
    EXPECT_NEAR(UpperScale() - before, 0.2f, 1e-5);
    EXPECT_EQ(UpperScale(), LowerScale());
    EXPECT_EQ(Label(), "120.00 %");
    EXPECT_FALSE(zoom->zoom_In);
    EXPECT_TRUE(ButtonShowsReturn());
    EXPECT_FALSE(upper->scrollRect_up->horizontal);
    EXPECT_FALSE(upper->scrollRect_bottom->vertical);

    // Sixty steps of 0.2 would add 12 and take 1.2 to 13.2, so the upper limit of 10 is reached
    // well before the loop ends.
    for (int i = 0; i < 60; ++i) {
        Spread(100);
    }
    EXPECT_EQ(UpperScale(), normal.x * 10) << "never past ten times the normal size";
    EXPECT_EQ(Label(), "1000.00 %");
    // From 10, 45 steps of 0.2 come down to 1; the remaining 15 push against the lower limit and
    // would reach -2 without it.
    for (int i = 0; i < 60; ++i) { // 6300 px apart down to 300
        Spread(-100);
    }
    EXPECT_EQ(upper->Owner()->local_scale, normal) << "an inward pinch stops at normal size";
    EXPECT_EQ(lower->Owner()->local_scale, normal);

    // Read while the fingers are still down, because the use is counted when the pinch ends.
    const int uses = manager->current_magglass_use;
    FingersUp();
    EXPECT_EQ(manager->current_magglass_use, uses + 2) << "an ended pinch counts in both pictures";
    EXPECT_TRUE(upper->scrollRect_up->horizontal);
    EXPECT_TRUE(upper->scrollRect_bottom->vertical);
}

TEST_F(UIZoomImageTest, AfterAPinchTheButtonAnimatesBackToNormalSize) {
    FingersDown(200);
    // One step of 300 pixels adds 0.6. The pinch also leaves zoom_In false, which is why the next
    // press shrinks the picture instead of magnifying it.
    Spread(300);
    FingersUp();
    ASSERT_GT(UpperScale(), normal.x);
    ASSERT_TRUE(touches.Click("ZoomButton"));
    EXPECT_EQ(Label(), "100%");
    RunSeconds(zoom->seconds + 0.1);
    EXPECT_EQ(upper->Owner()->local_scale, normal);
    EXPECT_TRUE(zoom->zoom_In);
}

TEST_F(UIZoomImageTest, DraggingTheLowerPictureMovesTheUpperOneIdentically) {
    // At normal size the picture fits its window; magnifying it first gives the drag room to move
    // it.
    ASSERT_TRUE(touches.Click("ZoomButton"));
    RunSeconds(zoom->seconds + 0.1);
    Vec2 start = touches.PicturePoint(*manager, {0, -300}, false);
    touches.Drag(start, start + Vec2{-60, -80});
    EXPECT_TRUE(lower->Main);
    EXPECT_FALSE(upper->Main);
    Vec3 moved = lower->Owner()->local_position;
    // Without this check two pictures that both stayed at zero would satisfy the comparison below.
    EXPECT_NE(moved.x, 0) << "the drag moved the lower picture";
    EXPECT_EQ(upper->Owner()->local_position, moved);
}

TEST_F(UIZoomImageTest, DifferenceScrolledOutOfItsWindowIsNoAndUntappable) {
    // Finding the difference first, which takes the count from 5 to 4, gives it a mark whose
    // hiding and return can be followed.
    touches.Tap(touches.DiffPoint(*manager, 2, true));
    ASSERT_EQ(manager->diffrences, 4);
    SceneObject *region = manager->diffSpriteUPs[2]->Owner();
    DiffManager *diff = manager->diffSpriteUPs[2]->diffManager.Get();
    ASSERT_TRUE(diff->found_integration->IsActiveSelf());

    ASSERT_TRUE(touches.Click("ZoomButton"));
    RunSeconds(zoom->seconds + 0.1);
    SceneObject *picture = upper->Owner();
    Rect window = picture->Parent()->GetComponent<BoxShape2D>()->WorldRect();
    // Measured afresh at each call, since the region moves with the picture on every pan.
    auto box = [&] { return region->GetComponent<BoxShape2D>()->WorldRect(); };
    // Pans the upper picture (the leading one; the lower follows) by a world offset.
    auto pan = [&](Vec2 by) {
        picture->local_position = picture->local_position + Vec3{by.x, by.y, 0};
        // The frames let the mirror follow and the tags be brought up to date before anything is
        // checked.
        RunFrames(2);
    };

    // Window centre minus region centre is the offset that puts the region in the middle of its
    // window.
    pan(window.Center() - box().Center());
    EXPECT_EQ(region->tag, "Yes");
    EXPECT_TRUE(diff->found_integration->IsActiveSelf());

    // Scrolled up until the difference sits above its window, under the top bar.
    pan({0, window.YMax() + 20 - box().y});
    ASSERT_GT(box().y, window.YMax());
    EXPECT_EQ(region->tag, "No");
    EXPECT_FALSE(diff->found_integration->IsActiveSelf());
    EXPECT_EQ(manager->diffSpriteDowns[2]->Owner()->tag, "No") << "the mirror followed";

    // Saved before the tap, so a hidden difference that cost a life would show up as a changed
    // value.
    const int hp = manager->currentPlayer_hp;
    touches.Tap(touches.DiffPoint(*manager, 2, true));
    EXPECT_EQ(manager->diffrences, 4);
    EXPECT_EQ(manager->current_mistakes_made, 0);
    EXPECT_EQ(manager->currentPlayer_hp, hp);
    EXPECT_FALSE(diff->found_integration_tmp->IsActiveSelf()) << "no revisit flash either";

    // Coming back restores both the tag and the mark, so being scrolled out does not undo the
    // find.
    pan(window.Center() - box().Center());
    EXPECT_EQ(region->tag, "Yes");
    EXPECT_TRUE(diff->found_integration->IsActiveSelf());
}

} // namespace

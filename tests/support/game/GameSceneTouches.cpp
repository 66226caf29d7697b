/*
 * Turns places in the game's pictures into screen points and plays finger gestures there, one
 * engine frame at a time. The point methods read the current transforms and boxes through the main
 * camera, so a point should be asked for again after the view moves. Each gesture injects a touch,
 * runs frames so the scene sees it, and lifts the finger before it returns.
 */
#include "tests/support/game/GameSceneTouches.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameManager.h"

#include <cmath>

SceneObject *GameSceneTouches::Picture(GameManager &manager, bool upper) {
    // Region objects are children of their picture.
    SceneObject *region =
        upper ? manager.diffSpriteUPs.at(0)->Owner() : manager.diffSpriteDowns.at(0)->Owner();
    return region->Parent();
}

Vec2 GameSceneTouches::PicturePoint(GameManager &manager, Vec2 picture_pixel, bool upper) {
    SceneObject *picture = Picture(manager, upper);
    Vec3 pivot = picture->WorldPosition();
    Vec3 scale = picture->WorldScale();
    // A picture pixel is scaled and then shifted by the pivot: pivot x 10, scale 0.5 and pixel x
    // 100 give world x 60.
    return engine_.MainCamera().WorldToScreen(
        {pivot.x + picture_pixel.x * scale.x, pivot.y + picture_pixel.y * scale.y});
}

Vec2 GameSceneTouches::DiffPoint(GameManager &manager, int slot, bool upper) {
    auto index = static_cast<size_t>(slot);
    SceneObject *region = upper ? manager.diffSpriteUPs.at(index)->Owner()
                                : manager.diffSpriteDowns.at(index)->Owner();
    auto *box = region->GetComponent<BoxShape2D>();
    return engine_.MainCamera().WorldToScreen(box ? box->WorldRect().Center() : Vec2{});
}

void GameSceneTouches::Press(Vec2 screen, double seconds, int finger) {
    Input &input = Input::Of(engine_);
    const double step = engine_.GetClock().FixedStep();
    input.InjectTouchDown(finger, screen.x, screen.y);
    engine_.RunFrames(1);
    // The lift shows in the frame after the last held one: hold for seconds / step frames.
    int held = static_cast<int>(std::lround(seconds / step));
    engine_.RunFrames(held - 1);
    input.InjectTouchUp(finger, screen.x, screen.y);
    engine_.RunFrames(2);
}

void GameSceneTouches::MovedPress(Vec2 from, Vec2 to, double seconds, int finger) {
    Input &input = Input::Of(engine_);
    const double step = engine_.GetClock().FixedStep();
    input.InjectTouchDown(finger, from.x, from.y);
    engine_.RunFrames(1);
    input.InjectTouchMove(finger, to.x, to.y);
    engine_.RunFrames(1);
    int held = static_cast<int>(std::lround(seconds / step));
    // The down frame and the move frame both count as held time, hence the 2; the time must round
    // to at least two steps.
    engine_.RunFrames(held - 2);
    input.InjectTouchUp(finger, to.x, to.y);
    engine_.RunFrames(2);
}

bool GameSceneTouches::Click(const std::string &name) {
    SceneObject *object = engine_.Find(name);
    auto *rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        return false;
    }
    Tap(rect->ScreenRect().Center());
    // True says that a tap was sent, not that this object received it.
    return true;
}

void GameSceneTouches::Drag(Vec2 from, Vec2 to, int steps, int finger) {
    Input &input = Input::Of(engine_);
    input.InjectTouchDown(finger, from.x, from.y);
    engine_.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // The casts keep the fraction from being an integer division, which would be 0 until the
        // last step. From x 0 to 60 in 6 steps the finger visits 10, 20 and so on to 60.
        Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        input.InjectTouchMove(finger, p.x, p.y);
        engine_.RunFrames(1);
    }
    input.InjectTouchUp(finger, to.x, to.y);
    engine_.RunFrames(2);
}

/*
 * Turns gestures into single touch events, each injected into the engine's Input and followed by
 * one frame, so no two events share a frame. Taps and drags are built from the three basic steps.
 */
#include "tests/support/TouchDriver.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"

void TouchDriver::Down(int finger, Vec2 screen) {
    Input::Of(engine_).InjectTouchDown(finger, screen.x, screen.y);
    engine_.RunFrame();
}

void TouchDriver::MoveTo(int finger, Vec2 screen) {
    Input::Of(engine_).InjectTouchMove(finger, screen.x, screen.y);
    engine_.RunFrame();
}

void TouchDriver::Up(int finger, Vec2 screen) {
    Input::Of(engine_).InjectTouchUp(finger, screen.x, screen.y);
    engine_.RunFrame();
}

void TouchDriver::Tap(Vec2 screen, int finger) {
    Down(finger, screen);
    Up(finger, screen);
}

void TouchDriver::Drag(Vec2 from, Vec2 to, int steps, int finger) {
    Down(finger, from);
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps t runs 0.2, 0.4 up to 1, so the last move already reaches the end point
        // before the finger lifts there. With 0 steps no move is sent.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(finger, from + (to - from) * t);
    }
    Up(finger, to);
}

void TouchDriver::TapObject(SceneObject &object, int finger) {
    Tap(ScreenCenterOf(object), finger);
}

Vec2 TouchDriver::ScreenCenterOf(SceneObject &object) {
    auto *rect = object.GetComponent<RectTransform>();
    // Without a RectTransform the result is a default Vec2, and TapObject still taps at that
    // point.
    if (!rect) {
        return {};
    }
    return rect->ScreenRect().Center();
}

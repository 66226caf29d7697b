// TouchDriver: drives an engine's Input like a finger would, one frame per step, for UI and
// gesture tests. Every call injects through Input (the path the SDL backend and the automation
// script use) and runs the frames that make the event visible.
#pragma once

#include "engine/scene/Math.h"

class Engine;
class SceneObject;

class TouchDriver {
public:
    explicit TouchDriver(Engine &engine) : engine_(engine) {}

    // Finger down at a screen point, then one frame.
    void Down(int finger, Vec2 screen);
    // Finger moves to a screen point, then one frame.
    void MoveTo(int finger, Vec2 screen);
    // Finger lifts at a screen point, then one frame.
    void Up(int finger, Vec2 screen);
    // Down, a frame, up, a frame.
    void Tap(Vec2 screen, int finger = 0);
    // Down at `from`, `steps` moves spread evenly to `to` (a frame each), up at `to`.
    void Drag(Vec2 from, Vec2 to, int steps = 5, int finger = 0);
    // Taps the screen centre of the object's RectTransform.
    void TapObject(SceneObject &object, int finger = 0);
    // The screen centre of the object's RectTransform (pixels, y down).
    Vec2 ScreenCenterOf(SceneObject &object);

private:
    Engine &engine_;
};

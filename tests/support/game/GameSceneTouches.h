// GameSceneTouches: presses the screen of a running game scene where a difference or a spot of
// either picture is, through Input injection (the path real fingers take), with the hold time
// under the test's control. Points are found from the scene's own objects, so the helper follows
// zoom and pan. Thread: the test's thread.
#pragma once

#include "engine/scene/Math.h"

#include <string>

class Engine;
class GameManager;
class SceneObject;

class GameSceneTouches {
public:
    static constexpr double SHORT_PRESS = 0.05;

    explicit GameSceneTouches(Engine &engine) : engine_(engine) {}

    // Screen point (pixels, y down) of a point given in picture pixels (pivot frame).
    Vec2 PicturePoint(GameManager &manager, Vec2 picture_pixel, bool upper);
    // Screen point of the centre of a difference's tap area (its built box).
    Vec2 DiffPoint(GameManager &manager, int slot, bool upper);

    // Finger down, held `seconds` (to the frame), up; then one frame more so the tap input has
    // acted whatever the order of the behaviours.
    void Press(Vec2 screen, double seconds, int finger = 0);
    void Tap(Vec2 screen, int finger = 0) { Press(screen, SHORT_PRESS, finger); }
    // Finger down at `from`, moved to `to` in one frame, held, up at `to`.
    void MovedPress(Vec2 from, Vec2 to, double seconds, int finger = 0);
    // Finger down at `from`, `steps` moves to `to` (a frame each), up at `to`.
    void Drag(Vec2 from, Vec2 to, int steps = 6, int finger = 0);
    // Taps the screen centre of the first active object named `name`, as the binary's `click`
    // does: the press goes through the UI's hit test and the tap input like a finger's, so
    // whatever lies on top of the object takes it. False when there is no such object.
    bool Click(const std::string &name);

private:
    SceneObject *Picture(GameManager &manager, bool upper);
    Engine &engine_;
};

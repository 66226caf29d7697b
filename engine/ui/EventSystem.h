// EventSystem: sends each finger's press, click and drag to the top-most targeted UI element.
// Runs once per frame in the engine's Input stage, after Input; fingers are independent.
// The game asks IsPointerOverUI to ignore taps on the UI.
// Thread: main thread only. One per engine (a service), created with the first Canvas.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

#include <vector>

class Engine;
class SceneObject;
class Selectable;
struct Touch;

class EventSystem {
public:
    explicit EventSystem(Engine &engine) : engine_(engine) {}
    EventSystem(const EventSystem &) = delete;
    EventSystem &operator=(const EventSystem &) = delete;

    // The event system of `engine` (and its Input), created with its stage hook on first use.
    static EventSystem &Of(Engine &engine);
    static EventSystem &Current();

    // Distance in screen pixels a press must move to become a drag.
    float drag_threshold_px = 10;

    // Whether any touch of this frame (ending ones included), or the given finger, is over a
    // raycast-target UI element.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(int finger_id);

    // The top-most raycast-target element under a screen point (pixels), or nullptr. Lays the
    // UI out first, so it is right after changes made this frame.
    SceneObject *RaycastScreen(Vec2 screen_position);
    // The Selectable a click at a screen point would reach (even if not interactable), or nullptr.
    Selectable *SelectableAt(Vec2 screen_position);
    // The object a finger pressed, while it is down and not dragging; nullptr otherwise.
    SceneObject *PressedObject(int finger_id) const;
    bool IsDragging(int finger_id) const;

    // The Input stage step (the stage hook calls it): lays the UI out, then per touch:
    //   Began   hit-test: the top-most raycast-target Graphic (canvases by sort order, then
    //           later in hierarchy order on top; only inside the RectMasks above it); remember
    //           the nearest Selectable and the nearest DragHandler on it or above it.
    //   Moved   past drag_threshold_px from the press: a drag of the DragHandler; no click.
    //   Ended   no drag: if the top-most element under the release leads to the same
    //           Selectable, it is clicked (a non-interactable one swallows it). Canceled: nothing.
    void ProcessFrame();

private:
    struct Pointer {
        int finger_id = 0;
        Vec2 press_position;
        Ref<SceneObject> pressed;
        Ref<Selectable> press_target;
        Ref<Behaviour> drag_target;
        bool dragging = false;
    };

    SceneObject *RaycastPlaced(Vec2 world_point) const;
    void Press(const Touch &touch);
    void Move(Pointer &pointer, const Touch &touch);
    void Release(Pointer &pointer, const Touch &touch, bool ended);
    void Unpress(Pointer &pointer);
    Pointer *Find(int finger_id);
    const Pointer *Find(int finger_id) const;

    Engine &engine_;
    std::vector<Pointer> pointers_;
};

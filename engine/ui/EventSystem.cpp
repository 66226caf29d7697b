/*
 * Turns each frame's touches into presses, clicks and drags on UI elements. ProcessFrame lays the
 * UI out, then hands each touch to Press, Move or Release, which share one Pointer entry per
 * finger in pointers_. Hit tests collect the active root canvases, sort them and walk their trees
 * using the rectangles the layout left, so UiLayout::Update has to run before RaycastPlaced. A
 * Pointer adds at most one to its target's pressed_count_, and Unpress takes it back on a drag, a
 * release or a lost finger.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// No clip yet means all of r. Sizes are held at 0 or more, so rectangles that do not meet give an
// empty one: x ranges 0 to 10 and 20 to 30 give x0 = 20, x1 = 10 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect> &clip, const Rect &r) {
    if (!clip) {
        return r;
    }
    float x0 = std::max(clip->x, r.x);
    float y0 = std::max(clip->y, r.y);
    float x1 = std::min(clip->XMax(), r.XMax());
    float y1 = std::min(clip->YMax(), r.YMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Later hits in hierarchy order overwrite earlier ones: they are drawn on top.
void HitTree(SceneObject &object, Vec2 point, std::optional<Rect> clip, SceneObject *&best) {
    if (!object.IsActiveSelf()) {
        return;
    }
    auto *rect = object.GetComponent<RectTransform>();
    if (rect) {
        if (!rect->SubtreeBounds().Contains(point)) {
            return; // neither this element nor anything laid out below it is under the point
        }
        Rect placed = rect->WorldRectAsLaidOut();
        auto *mask = object.GetComponent<RectMask>();
        if (mask && mask->enabled) {
            // clip is a by-value parameter, so the narrowed rectangle applies to this object and
            // its descendants but not to its siblings.
            clip = Intersect(clip, placed);
        }
        if (clip && !clip->Contains(point)) {
            return; // nothing below a mask is hit outside it
        }
        // A miss here does not end the walk, because a child may stick out of its parent's
        // rectangle and still be under the point.
        if (placed.Contains(point)) {
            const auto &components = object.Components();
            for (size_t i = 0; i < components.size(); ++i) {
                auto *graphic = dynamic_cast<Graphic *>(components[i].get());
                if (graphic && graphic->raycast_target && graphic->IsActiveAndEnabled()) {
                    best = &object;
                    break;
                }
            }
        }
    }
    UiLayout::ForEachChildInView(object, rect,
                                 [&](SceneObject &child) { HitTree(child, point, clip, best); });
}

// Root canvases in hierarchy order. A root canvas has no RectTransform above it, so the walk
// never enters a UI tree below its root.
void CollectRootCanvases(SceneObject &object, std::vector<Canvas *> &found) {
    if (!object.IsActiveSelf()) {
        return;
    }
    // The first RectTransform ends this branch even when its object has no enabled Canvas, so
    // disabling a root canvas takes its whole tree out of hit testing.
    if (object.GetComponent<RectTransform>()) {
        auto *canvas = object.GetComponent<Canvas>();
        if (canvas && canvas->IsActiveAndEnabled()) {
            found.push_back(canvas);
        }
        return;
    }
    const auto &children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        CollectRootCanvases(*children[i], found);
    }
}

// Disabled selectables are passed over and the search goes on upwards. Whether one is interactable
// is not asked, so it can still take the press. A null object gives nullptr, so a hit-test result
// can be passed in unchecked.
Selectable *NearestSelectable(SceneObject *object) {
    for (SceneObject *o = object; o; o = o->Parent()) {
        for (auto *selectable : o->GetComponents<Selectable>()) {
            if (selectable->IsActiveAndEnabled()) {
                return selectable;
            }
        }
    }
    return nullptr;
}

// Returns the Behaviour rather than the DragHandler because Press needs RefAs to store a Ref; Move
// and Release cast back to the interface.
Behaviour *NearestDragHandler(SceneObject *object) {
    for (SceneObject *o = object; o; o = o->Parent()) {
        for (auto *behaviour : o->GetComponents<Behaviour>()) {
            if (dynamic_cast<DragHandler *>(behaviour) && behaviour->IsActiveAndEnabled()) {
                return behaviour;
            }
        }
    }
    return nullptr;
}

} // namespace

EventSystem &EventSystem::Of(Engine &engine) {
    if (auto *events = engine.FindService<EventSystem>()) {
        return *events;
    }
    Input::Of(engine); // its stage hook must run first
    auto events = std::make_shared<EventSystem>(engine);
    // Taken before the move below empties the shared pointer. The stage hook keeps this raw
    // pointer, so the service has to live as long as the hook can run.
    EventSystem *raw = events.get();
    engine.SetService<EventSystem>(std::move(events));
    engine.AddStageHook(FrameStage::Input, [raw] { raw->ProcessFrame(); });
    return *raw;
}

EventSystem &EventSystem::Current() {
    return Of(Engine::Current());
}

// ---- queries ------------------------------------------------------------------------------

bool EventSystem::IsPointerOverUI() {
    EventSystem &events = Current();
    for (const auto &touch : Input::Of(events.engine_).Touches()) {
        if (events.RaycastScreen(touch.position)) {
            return true;
        }
    }
    return false;
}

// A finger with no current touch counts as not over the UI.
bool EventSystem::IsPointerOverUI(int finger_id) {
    EventSystem &events = Current();
    const Touch *touch = Input::Of(events.engine_).FindTouch(finger_id);
    return touch && events.RaycastScreen(touch->position) != nullptr;
}

SceneObject *EventSystem::RaycastScreen(Vec2 screen_position) {
    UiLayout::Update(engine_);
    return RaycastPlaced(engine_.MainCamera().ScreenToWorld(screen_position));
}

Selectable *EventSystem::SelectableAt(Vec2 screen_position) {
    return NearestSelectable(RaycastScreen(screen_position));
}

SceneObject *EventSystem::RaycastPlaced(Vec2 world_point) const {
    std::vector<Canvas *> canvases;
    const auto &roots = engine_.Roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i]->IsActiveInHierarchy()) {
            CollectRootCanvases(*roots[i], canvases);
        }
    }
    // Stable: equal sort orders keep hierarchy order, and the later one is tried first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas *a, Canvas *b) { return a->sort_order < b->sort_order; });
    // Goes from the highest order down and stops at the first canvas with a hit. With orders 0, 5,
    // 5 the second 5 is tried first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        SceneObject *best = nullptr;
        HitTree(*(*it)->Owner(), world_point, std::nullopt, best);
        if (best) {
            return best;
        }
    }
    return nullptr;
}

SceneObject *EventSystem::PressedObject(int finger_id) const {
    const Pointer *pointer = Find(finger_id);
    return pointer && !pointer->dragging ? pointer->pressed.Get() : nullptr;
}

bool EventSystem::IsDragging(int finger_id) const {
    const Pointer *pointer = Find(finger_id);
    return pointer && pointer->dragging;
}

// ---- the frame step -----------------------------------------------------------------------

void EventSystem::ProcessFrame() {
    // Press and Release hit-test against this layout and do not lay out again themselves.
    UiLayout::Update(engine_);
    // A copy: a click handler may inject touches or build UI.
    std::vector<Touch> touches = Input::Of(engine_).Touches();
    for (const auto &touch : touches) {
        Pointer *pointer = Find(touch.finger_id);
        switch (touch.phase) {
        case TouchPhase::Began:
            if (pointer) {
                // A finger that begins again while still tracked has its old press closed as not
                // ended: no click, though a running drag gets its OnEndDrag. This keeps one entry
                // per finger.
                Release(*pointer, touch, false);
            }
            Press(touch);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (pointer) {
                Move(*pointer, touch);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (pointer) {
                Release(*pointer, touch, touch.phase == TouchPhase::Ended);
            }
            break;
        }
    }
    // Fingers the input no longer lists (the engine's input was reset) end without a click.
    std::erase_if(pointers_, [&](Pointer &p) {
        bool listed = std::any_of(touches.begin(), touches.end(),
                                  [&](const Touch &t) { return t.finger_id == p.finger_id; });
        if (!listed) {
            Unpress(p);
        }
        return !listed;
    });
}

void EventSystem::Press(const Touch &touch) {
    SceneObject *hit = RaycastPlaced(engine_.MainCamera().ScreenToWorld(touch.position));
    Pointer pointer;
    pointer.finger_id = touch.finger_id;
    pointer.press_position = touch.position;
    if (hit) {
        pointer.pressed = hit->Self();
        if (Selectable *target = NearestSelectable(hit)) {
            pointer.press_target = target->RefAs<Selectable>();
            // A count rather than a flag, since two fingers may hold the same element: lifting one
            // leaves it at 1.
            ++target->pressed_count_;
        }
        if (Behaviour *dragged = NearestDragHandler(hit)) {
            pointer.drag_target = dragged->RefAs<Behaviour>();
        }
    }
    // Stored even when nothing was hit. Such a finger has no press target, so sliding onto a
    // button and lifting there does not click it.
    pointers_.push_back(pointer);
}

void EventSystem::Move(Pointer &pointer, const Touch &touch) {
    if (!pointer.dragging) {
        // The distance is straight-line and must exceed the threshold. At 10 px, moving by (6, 8)
        // is exactly 10 and stays a press; (7, 8) is about 10.6 and starts a drag.
        if ((touch.position - pointer.press_position).Length() <= drag_threshold_px) {
            return;
        }
        pointer.dragging = true;
        // Gives up the click even if no drag handler was found, so a press that wandered off and
        // came back does not click.
        Unpress(pointer);
        if (auto *handler = dynamic_cast<DragHandler *>(pointer.drag_target.Get())) {
            handler->OnBeginDrag(touch.position);
        }
        // The touch that passes the threshold only begins the drag; OnDrag starts with the next
        // one.
        return;
    }
    if (auto *handler = dynamic_cast<DragHandler *>(pointer.drag_target.Get())) {
        handler->OnDrag(touch.position);
    }
}

void EventSystem::Release(Pointer &pointer, const Touch &touch, bool ended) {
    // Copied because pointer refers into pointers_, which a click handler may change, leaving the
    // reference invalid.
    int finger_id = pointer.finger_id;
    if (pointer.dragging) {
        if (auto *handler = dynamic_cast<DragHandler *>(pointer.drag_target.Get())) {
            // The last touch does not go through Move, so its position is delivered here before
            // the end. A canceled drag finishes the same way.
            handler->OnDrag(touch.position);
            handler->OnEndDrag(touch.position);
        }
    } else if (Selectable *target = pointer.press_target.Get(); target && ended) {
        SceneObject *hit = RaycastPlaced(engine_.MainCamera().ScreenToWorld(touch.position));
        // Comes before Click, so handlers find the target no longer counted as held by this
        // finger.
        Unpress(pointer);
        // Compares selectables, not hit objects: pressing a button's label and lifting over its
        // image still clicks.
        if (NearestSelectable(hit) == target) {
            target->Click();
        }
    }
    // Click handlers may press and release other things: find the entry again by finger.
    if (Pointer *still = Find(finger_id)) {
        // Has no effect if the press was already undone above; a canceled press is still counted
        // and is given back here.
        Unpress(*still);
        std::erase_if(pointers_,
                      [finger_id](const Pointer &p) { return p.finger_id == finger_id; });
    }
}

// Clearing the reference makes a repeated call do nothing, so one finger cannot take away a count
// that belongs to another.
void EventSystem::Unpress(Pointer &pointer) {
    if (Selectable *target = pointer.press_target.Get()) {
        --target->pressed_count_;
    }
    pointer.press_target.Reset();
}

// The result points into pointers_ and holds only until an entry is added or erased.
EventSystem::Pointer *EventSystem::Find(int finger_id) {
    for (auto &p : pointers_) {
        if (p.finger_id == finger_id) {
            return &p;
        }
    }
    return nullptr;
}

const EventSystem::Pointer *EventSystem::Find(int finger_id) const {
    for (const auto &p : pointers_) {
        if (p.finger_id == finger_id) {
            return &p;
        }
    }
    return nullptr;
}

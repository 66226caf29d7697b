/*
 * Turns queued finger events into a touch list that stays fixed for the frame. The inject methods
 * append to the queue or start a pinch; BeginFrame, run by the engine's Input stage, ages the old
 * touches, lets pinches add their events, applies the queue and then derives the pointer state.
 * The static readers look at the result through the current engine's Input. An event that would
 * hide a Began or Ended phase from the game is held back for a later frame.
 */
#include "engine/input/Input.h"

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

Input &Input::Of(Engine &engine) {
    if (auto *input = engine.FindService<Input>()) {
        return *input;
    }
    auto input = std::make_shared<Input>(engine);
    Input *raw = input.get();
    engine.SetService<Input>(std::move(input));
    // The hook lives in the engine, the Input in the engine's services: they go together.
    engine.AddStageHook(FrameStage::Input, [raw] { raw->BeginFrame(); });
    return *raw;
}

Input &Input::Current() {
    return Of(Engine::Current());
}

// ---- what the game reads ------------------------------------------------------------------

int Input::TouchCount() {
    return static_cast<int>(Current().touches_.size());
}

Touch Input::GetTouch(int index) {
    const auto &touches = Current().touches_;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touches.size()) + " touches)");
        return {};
    }
    return touches[static_cast<size_t>(index)];
}

// Looks at all touches, not just the primary one, so the button stays held when the first finger
// lifts while a second remains.
bool Input::GetMouseButton(int button) {
    if (button != 0) {
        return false;
    }
    const auto &touches = Current().touches_;
    return std::any_of(touches.begin(), touches.end(),
                       [](const Touch &t) { return !IsOver(t.phase); });
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Current().pointer_down_now_;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Current().pointer_up_now_;
}

Vec2 Input::MousePosition() {
    return Current().last_pointer_;
}

const Touch *Input::FindTouch(int finger_id) const {
    for (const auto &t : touches_) {
        if (t.finger_id == finger_id) {
            return &t;
        }
    }
    return nullptr;
}

bool Input::IsFingerDown(int finger_id) const {
    const Touch *t = FindTouch(finger_id);
    return t && !IsOver(t->phase);
}

// ---- injection ----------------------------------------------------------------------------

void Input::InjectTouchDown(int finger_id, float x, float y) {
    queue_.push_back({EventKind::Down, finger_id, {x, y}});
}

void Input::InjectTouchMove(int finger_id, float x, float y) {
    queue_.push_back({EventKind::Move, finger_id, {x, y}});
}

void Input::InjectTouchUp(int finger_id, float x, float y) {
    queue_.push_back({EventKind::Up, finger_id, {x, y}});
}

void Input::InjectTouchCancel(int finger_id) {
    queue_.push_back({EventKind::Cancel, finger_id, {}});
}

// Only records the gesture; AdvancePinches produces its events frame by frame. A negative duration
// counts as zero.
void Input::InjectPinch(float x, float y, float from_px, float to_px, double seconds,
                        int first_finger, int second_finger) {
    Pinch pinch{x, y, from_px, to_px, seconds < 0 ? 0 : seconds, {first_finger, second_finger}};
    pinches_.push_back(pinch);
}

// ---- the Input stage ----------------------------------------------------------------------

void Input::BeginFrame() {
    // Touches that ended in the previous frame have been shown once and go now, which also frees
    // their finger ids for a new press.
    std::erase_if(touches_, [](const Touch &t) { return IsOver(t.phase); });
    // Surviving touches start as Stationary with no movement; a Move event applied below raises
    // them to Moved.
    for (auto &t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    // Must come before the queue is applied, so that the events a pinch adds take effect in this
    // same frame.
    AdvancePinches();

    // Events of a finger that must wait keep their order, and so do all later events of it.
    std::deque<Event> waiting;
    // Once one event of a finger waits, its later ones are not even tried. Down, Up, Down queued
    // together for one finger show Began, then Ended, then Began over three frames, while other
    // fingers carry on.
    std::set<int> deferred_fingers;
    for (const auto &event : queue_) {
        if (deferred_fingers.count(event.finger_id) || !Apply(event)) {
            deferred_fingers.insert(event.finger_id);
            waiting.push_back(event);
        }
    }
    queue_ = std::move(waiting);

    // With no touches left, last_pointer_ keeps its value, so MousePosition still reports where
    // the pointer was last.
    const Touch *primary = Primary();
    if (primary) {
        last_pointer_ = primary->position;
    }
    // A second finger landing while the first is held gives no button down, since the primary
    // touch did not begin.
    pointer_down_now_ = primary && primary->phase == TouchPhase::Began;
    bool any_down = std::any_of(touches_.begin(), touches_.end(),
                                [](const Touch &t) { return !IsOver(t.phase); });
    // True in the frame where touches are listed but all are over. The next BeginFrame removes
    // them, so it lasts one frame.
    pointer_up_now_ = !any_down && !touches_.empty();
}

// A true result means the event is used up, including events that have no effect; false leaves it
// in the queue.
bool Input::Apply(const Event &event) {
    Touch *touch = FindMutable(event.finger_id);
    switch (event.kind) {
    case EventKind::Down:
        if (touch && IsOver(touch->phase)) {
            return false; // lifted this frame: the new press shows next frame
        }
        // Handled as a move, so the list never holds two entries for one finger and began_time
        // stays that of the first press.
        if (touch) {
            // A second down without an up: the finger is still the same press.
            Apply({EventKind::Move, event.finger_id, event.position});
            return true;
        }
        touches_.push_back({event.finger_id,
                            TouchPhase::Began,
                            event.position,
                            {},
                            engine_.GetClock().RealTime()});
        return true;
    case EventKind::Move:
        if (!touch || IsOver(touch->phase)) {
            return true; // a move of a finger that is not down means nothing
        }
        // A finger that began this frame takes the new position but keeps Began and a zero delta,
        // so the game does not miss the press.
        if (touch->phase != TouchPhase::Began) {
            // Moves within a frame add up: from x 10 to 14 and then 19 gives a delta of 4 + 5 = 9.
            touch->delta = touch->delta + (event.position - touch->position);
            if (touch->delta.x != 0 || touch->delta.y != 0) {
                touch->phase = TouchPhase::Moved;
            }
        }
        touch->position = event.position;
        return true;
    case EventKind::Up:
    case EventKind::Cancel:
        if (!touch || IsOver(touch->phase)) {
            return true;
        }
        if (touch->phase == TouchPhase::Began) {
            return false; // pressed this frame: the release shows next frame
        }
        // A lift carries a final position, which counts as movement; a cancel has none, so the
        // touch stays where it was.
        if (event.kind == EventKind::Up) {
            touch->delta = touch->delta + (event.position - touch->position);
            touch->position = event.position;
            touch->phase = TouchPhase::Ended;
        } else {
            touch->phase = TouchPhase::Canceled;
        }
        return true;
    }
    return true;
}

// Each pinch steps through 0 (down), 1 (moving), 2 (up) and 3 (done), queuing one event per finger
// each frame. The up gets a frame of its own after the last move.
void Input::AdvancePinches() {
    for (auto &pinch : pinches_) {
        // Puts the fingers half the distance to either side of the centre: x 100 with distance 40
        // gives 80 and 120.
        auto place = [&](EventKind kind, float distance) {
            queue_.push_back({kind, pinch.fingers[0], {pinch.x - distance / 2, pinch.y}});
            queue_.push_back({kind, pinch.fingers[1], {pinch.x + distance / 2, pinch.y}});
        };
        if (pinch.step == 0) {
            place(EventKind::Down, pinch.from_px);
            pinch.step = 1;
            continue;
        }
        if (pinch.step == 2) {
            place(EventKind::Up, pinch.to_px);
            pinch.step = 3;
            continue;
        }
        pinch.elapsed += engine_.GetClock().RealDeltaTime();
        // Going from 100 to 300 px in 0.5 s, 0.25 s elapsed gives t = 0.5 and a distance of 200.
        // The cap at 1 makes the last move land on to_px exactly, and a zero duration jumps there
        // in one move.
        double t = pinch.seconds > 0 ? std::min(1.0, pinch.elapsed / pinch.seconds) : 1.0;
        place(EventKind::Move,
              pinch.from_px + static_cast<float>(t) * (pinch.to_px - pinch.from_px));
        if (t >= 1.0) {
            pinch.step = 2;
        }
    }
    std::erase_if(pinches_, [](const Pinch &p) { return p.step == 3; });
}

// The pointer refers into touches_ and becomes invalid when the list grows; Apply adds a touch
// only when this returned null.
Touch *Input::FindMutable(int finger_id) {
    for (auto &t : touches_) {
        if (t.finger_id == finger_id) {
            return &t;
        }
    }
    return nullptr;
}

// New touches go to the back and removal keeps the order, so the front one is the oldest still
// listed.
const Touch *Input::Primary() const {
    return touches_.empty() ? nullptr : &touches_.front();
}

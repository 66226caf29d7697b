// Input: the touches and the pointer of one engine. Sources (tests, the automation script, the SDL
// backend) inject finger events at any time; the engine's Input stage turns the queue into the
// frame's touches, so every behaviour sees the same touches during a frame. A touch is listed in
// the order its finger went down; one that ended or was cancelled is listed for exactly one frame.
// The pointer is the primary touch (the oldest finger down, or the last one lifted).
// Thread: main thread only. One Input per engine (a service created on first use).
#pragma once

#include "engine/input/Touch.h"

#include <deque>
#include <vector>

class Engine;

class Input {
public:
    explicit Input(Engine &engine) : engine_(engine) {}
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;

    // The Input of `engine`, created with its stage hook on first use.
    static Input &Of(Engine &engine);
    // The Input of the live engine.
    static Input &Current();

    // ---- what the game reads (the live engine's frame) ------------------------------------
    static int TouchCount();
    // The touch at `index` (0 .. TouchCount()-1); out of range is logged and gives a default.
    static Touch GetTouch(int index);
    // Button 0 is the pointer: held while any finger is down. Other buttons are never held.
    static bool GetMouseButton(int button);
    // Button 0 went down / came up this frame (the primary touch began / ended).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen position of the primary touch, or where the last finger left.
    static Vec2 MousePosition();

    // ---- the frame's state ------------------------------------------------------------------
    const std::vector<Touch> &Touches() const { return touches_; }
    // The touch of `finger_id` this frame, or nullptr.
    const Touch *FindTouch(int finger_id) const;
    // True while `finger_id` is down (listed and not in its Ended/Canceled frame).
    bool IsFingerDown(int finger_id) const;

    // ---- injection (tests, scripts, the SDL backend) -------------------------------------
    // Events queue up and are applied at the next Input stage, in order. A finger changes its
    // phase at most once per frame, so a down and an up injected together still show Began in
    // one frame and Ended in the next; moves in the same frame merge.
    void InjectTouchDown(int finger_id, float x, float y);
    void InjectTouchMove(int finger_id, float x, float y);
    void InjectTouchUp(int finger_id, float x, float y);
    void InjectTouchCancel(int finger_id);
    // Two fingers around (x, y) on a horizontal line, their distance going from `from_px` to
    // `to_px` in `seconds` of real time: down in the first frame, moves in the frames after,
    // up in the frame after the last move.
    void InjectPinch(float x, float y, float from_px, float to_px, double seconds,
                     int first_finger = 0, int second_finger = 1);
    // True while injected events or a pinch wait to be applied.
    bool HasPendingInjection() const { return !queue_.empty() || !pinches_.empty(); }

    // Runs the Input stage: applies the queue. Called by the engine's stage hook.
    void BeginFrame();

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        int finger_id;
        Vec2 position;
    };
    struct Pinch {
        float x, y, from_px, to_px;
        double seconds;
        int fingers[2];
        double elapsed = 0;
        int step = 0;
    };

    void AdvancePinches();
    // Applies one event; false when it must wait for the next frame (the finger began or ended
    // this frame already).
    bool Apply(const Event &event);
    Touch *FindMutable(int finger_id);
    const Touch *Primary() const;

    Engine &engine_;
    std::deque<Event> queue_;
    std::vector<Pinch> pinches_;
    std::vector<Touch> touches_;
    Vec2 last_pointer_;
    bool pointer_down_now_ = false;
    bool pointer_up_now_ = false;
};

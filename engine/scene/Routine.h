// Routine: a time-sliced routine of a behaviour, written as a C++20 coroutine.
//   Routine Blink() { co_await WaitSeconds(0.5); ...; co_await NextFrame(); }
//   StartRoutine(Blink());
// A routine runs at once until its first wait, then resumes in the frame's routine step (end-of-
// frame waits resume in the end-of-frame step). It stops when its owner is disabled or destroyed.
// Waits in scaled time stand still at time scale 0; real-time waits go on.
// Thread: main thread only.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

class Behaviour;

enum class RoutineWait { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double wake_time = 0;
        long long wait_frame = 0;
        std::function<bool()> until;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine &&other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine &operator=(Routine &&other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine &) = delete;
    Routine &operator=(const Routine &) = delete;
    ~Routine() { Destroy(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// The awaitables a routine may co_await. Each records its wake condition in the promise.
struct RoutineAwait {
    RoutineWait kind;
    double seconds = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

// Waits the given number of scaled seconds (at least until the next frame).
inline RoutineAwait WaitSeconds(double seconds) {
    return {RoutineWait::ScaledSeconds, seconds, {}};
}
// Waits the given number of real seconds, whatever the time scale.
inline RoutineAwait WaitRealSeconds(double seconds) {
    return {RoutineWait::RealSeconds, seconds, {}};
}
// Resumes in the next frame's routine step.
inline RoutineAwait NextFrame() {
    return {RoutineWait::NextFrame, 0, {}};
}
// Resumes in this frame's end-of-frame step, after every behaviour has run.
inline RoutineAwait EndOfFrame() {
    return {RoutineWait::EndOfFrame, 0, {}};
}
// Resumes in the first routine step in which the predicate is true.
inline RoutineAwait WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait::Until, 0, std::move(predicate)};
}

// Identifies a started routine so that it can be stopped.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
};

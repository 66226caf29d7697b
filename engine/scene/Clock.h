// Clock: scaled and real engine time. The engine advances it once per frame, either from the
// system's steady clock or, in fixed-step mode (tests, automation), by a set delta without
// sleeping. Time scale 0 freezes scaled time and everything waiting on it; real time goes on.
// Thread: main thread only.
#pragma once

class Clock {
public:
    // Scaled seconds since the engine started.
    double Time() const { return time_; }
    // Scaled seconds of the current frame.
    double DeltaTime() const { return delta_; }
    // Real seconds since the engine started.
    double RealTime() const { return real_time_; }
    // Real seconds of the current frame.
    double RealDeltaTime() const { return real_delta_; }
    double TimeScale() const { return time_scale_; }
    void SetTimeScale(double scale) { time_scale_ = scale < 0 ? 0 : scale; }
    long long FrameCount() const { return frame_count_; }

    // Fixed-step mode: every frame advances real time by exactly `delta` seconds.
    void SetFixedStep(double delta) { fixed_step_ = delta; }
    bool IsFixedStep() const { return fixed_step_ > 0; }
    double FixedStep() const { return fixed_step_; }

    // Starts a frame whose real duration was `measured_real_delta` (ignored in fixed-step mode).
    void Advance(double measured_real_delta) {
        real_delta_ = IsFixedStep() ? fixed_step_ : measured_real_delta;
        if (!IsFixedStep() && real_delta_ > MAX_REAL_DELTA) {
            real_delta_ = MAX_REAL_DELTA;
        }
        real_time_ += real_delta_;
        delta_ = real_delta_ * time_scale_;
        time_ += delta_;
        ++frame_count_;
    }

    // A stall longer than this (a debugger, a suspended app) counts as this much time.
    static constexpr double MAX_REAL_DELTA = 0.25;

private:
    double time_ = 0;
    double delta_ = 0;
    double real_time_ = 0;
    double real_delta_ = 0;
    double time_scale_ = 1;
    double fixed_step_ = 0;
    long long frame_count_ = 0;
};

// Vibration: the device's vibration motor. The game calls four operations (Initialise, Peek for a
// short pulse, Nope for the error pattern, Cancel); Vibrate is the plain form they are made of.
// Implementations: HeadlessVibration (records calls); the SDL backend's haptics where present.
// Thread: main thread only.
#pragma once

class Vibration {
public:
    static constexpr int PEEK_MS = 25;
    static constexpr int NOPE_PULSE_MS = 40;
    static constexpr int NOPE_GAP_MS = 80;

    virtual ~Vibration() = default;
    // Prepares the motor; safe to call again.
    virtual void Initialise() = 0;
    // One short pulse.
    virtual void Peek() = 0;
    // Two short pulses with a gap: the "no" pattern.
    virtual void Nope() = 0;
    // Stops any vibration under way.
    virtual void Cancel() = 0;
    // One pulse of `milliseconds` (0 or less does nothing).
    virtual void Vibrate(int milliseconds) = 0;
};

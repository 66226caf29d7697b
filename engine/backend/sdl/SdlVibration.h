// SdlVibration: vibration through SDL's haptic (rumble) support on the first device that has it;
// without one every call does nothing.
// Thread: main thread only.
#pragma once

#include "engine/device/Vibration.h"

typedef struct _SDL_Haptic SDL_Haptic;

class SdlVibration : public Vibration {
public:
    ~SdlVibration() override;
    void Initialise() override;
    void Peek() override { Vibrate(PEEK_MS); }
    // The second pulse of the pattern is folded into one longer pulse: rumble has no gaps.
    void Nope() override { Vibrate(NOPE_PULSE_MS * 2 + NOPE_GAP_MS); }
    void Cancel() override;
    void Vibrate(int milliseconds) override;

private:
    SDL_Haptic *haptic_ = nullptr;
    bool tried_ = false;
};

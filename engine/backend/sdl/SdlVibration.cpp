/*
 * Opens the first haptic device that can rumble, on the first Initialise or Vibrate, and plays
 * pulses on it; the handle stays null when there is none.
 */
#include "engine/backend/sdl/SdlVibration.h"

#include <SDL.h>

SdlVibration::~SdlVibration() {
    if (haptic_) {
        SDL_HapticClose(haptic_);
    }
}

void SdlVibration::Initialise() {
    if (tried_) {
        return;
    }
    // Set before the attempt, so a failed search is not repeated at every pulse.
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        return;
    }
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic *haptic = SDL_HapticOpen(i);
        if (haptic && SDL_HapticRumbleSupported(haptic) && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
        } else if (haptic) {
            // A device that opened but cannot rumble is closed before the next is tried.
            SDL_HapticClose(haptic);
        }
    }
}

void SdlVibration::Cancel() {
    if (haptic_) {
        SDL_HapticRumbleStop(haptic_);
    }
}

void SdlVibration::Vibrate(int milliseconds) {
    Initialise();
    if (haptic_ && milliseconds > 0) {
        SDL_HapticRumblePlay(haptic_, 0.6f, static_cast<Uint32>(milliseconds));
    }
}

// Touch: one finger on the screen as the game sees it during one frame. Positions are screen
// pixels, origin top left, y down; delta is the movement since the previous frame.
// Plain value type; the Input service fills it once per frame.
#pragma once

#include "engine/scene/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Any int the source gave; the SDL backend uses 0..9, injected touches whatever the caller
    // chose. Code that keeps per-finger arrays must ignore ids it cannot hold.
    int finger_id = 0;
    TouchPhase phase = TouchPhase::Stationary;
    Vec2 position;
    Vec2 delta;
    // Engine real time at which the finger went down.
    double began_time = 0;
};

// Text form of a phase, for logs and test messages.
const char *TouchPhaseName(TouchPhase phase);

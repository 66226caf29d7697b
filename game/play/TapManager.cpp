/*
 * Each frame first ages the multi-tap window, then clears the controller's two touch flags, then
 * sends the current touches through a switch on their phase. A press start stores its time in the
 * finger's slot and the press end measures against it. A press that is short enough is either a
 * tap at once or one step of a count. A handed-over tap sets action_on, which blocks further ones;
 * no method here clears it.
 */
#include "game/play/TapManager.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "game/core/Settings.h"
#include "game/play/PlayerController.h"

#include <cstdio>
#include <string>

namespace {

// Frame times are multiples of the frame step and stored as floats: a press of exactly the
// threshold must not fail on the last bits of a subtraction.
constexpr float TIME_TOLERANCE = 1e-4f;

std::string PositionText(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

} // namespace

// While these arrays are empty, the size check in HandleTouch drops every finger.
void TapManager::OnStart() {
    timeTouchBegan.assign(MAX_FINGERS, 0.0f);
    touchDidMove.assign(MAX_FINGERS, false);
    if (auto *controller = Owner()->GetComponent<PlayerController>()) {
        playerController = controller->RefAs<PlayerController>();
    }
}

void TapManager::OnUpdate() {
    // Expiry comes before the touches, so a press ending in the frame that takes the sum past 0.5
    // s starts a new count instead of completing the old one.
    if (tab_count >= 1) {
        time += static_cast<float>(Time::Delta());
        if (time > MULTI_TAP_WINDOW) {
            tab_count = 0;
            time = 0;
        }
    }
    if (auto *controller = playerController.Get()) {
        controller->touchOn = false;
        controller->images_touch = false;
    }
    for (const Touch &touch : Input::Current().Touches()) {
        HandleTouch(touch);
    }
}

void TapManager::HandleTouch(const Touch &touch) {
    const int f = touch.finger_id;
    if (f < 0 || f >= static_cast<int>(timeTouchBegan.size()) ||
        f >= static_cast<int>(touchDidMove.size())) {
        return; // a finger the arrays cannot hold takes no part in taps
    }
    const auto slot = static_cast<size_t>(f);
    const std::string finger = "Finger #" + std::to_string(f);
    switch (touch.phase) {
    case TouchPhase::Began:
        timeTouchBegan[slot] = static_cast<float>(Time::Now());
        touchDidMove[slot] = false;
        if (auto *controller = playerController.Get()) {
            controller->images_touch = true;
        }
        Log::Debug(finger + " entered!");
        break;
    case TouchPhase::Moved:
        touchDidMove[slot] = true;
        tab_count = 0;
        Log::Debug(finger + " moved!");
        break;
    case TouchPhase::Ended:
        HandleEnded(touch);
        break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
        break;
    }
}

void TapManager::HandleEnded(const Touch &touch) {
    const int f = touch.finger_id;
    const std::string finger = "Finger #" + std::to_string(f);
    // The index needs no check here because HandleTouch has already tested it.
    const float held = static_cast<float>(Time::Now()) - timeTouchBegan[static_cast<size_t>(f)];
    Log::Debug(finger + " left. Tap time: " + std::to_string(held));
    // With the default threshold the limit is 0.1501 s: a press of 0.15 s passes, while one of 0.2
    // s fails and also wipes the count.
    if (held > tapTimeThreshold + TIME_TOLERANCE) {
        tab_count = 0;
        return;
    }
    bool is_tap = Settings::tab_use_setting == 1;
    if (!is_tap) {
        tab_count += 1;
        // A drag, a long press or a hand-over zeroes the count but leaves time as it was, so the
        // first press of a new count has to restart the window.
        if (tab_count == 1) {
            time = 0;
        }
        // With a setting of 2, the first press leaves the count at 1 and the second makes it
        // match.
        is_tap = tab_count == Settings::tab_use_setting;
    }
    if (is_tap && !action_on) {
        HandOverTap();
    }
    Log::Debug(finger + " TAP DETECTED at: " + PositionText(touch.position));
}

void TapManager::HandOverTap() {
    action_on = true;
    tab_count = 0;
    if (auto *controller = playerController.Get()) {
        controller->touchOn = true;
    }
}

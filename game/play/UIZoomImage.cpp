/*
 * Scales a picture and its mirror along two paths that meet in SetScaleOnBoth: a two-finger pinch,
 * read every frame and clamped, and a timed animation started through Zoom, which is not clamped.
 * The scale found at creation is the lower limit of the pinch and the reference for deciding
 * whether the picture is zoomed. During a pinch, scrolling is off in both views and the zoom
 * button's label and picture follow the scale.
 */
#include "game/play/UIZoomImage.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/ScrollView.h"
#include "game/play/GameManager.h"
#include "game/play/ZoomManager.h"

#include <algorithm>
#include <cstdio>

namespace {

// The engine's approximate vector equality: squared distance below 1e-10.
bool ApproximatelyEqual(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

// A scale of 1.5 gives "150.00 %".
std::string PercentLabel(float scale_x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(scale_x) * 100.0);
    return text;
}

} // namespace

void UIZoomImage::OnCreate() {
    initialScale = Owner()->local_scale;
}

void UIZoomImage::OnUpdate() {
    SceneObject *mirror = mirror_object.Get();
    // Just the leading picture copies its position; if both did, each would overwrite the other's
    // drag.
    if (Main && mirror) {
        mirror->local_position = Owner()->local_position;
    }
    GameManager *manager = gameManager.Get();
    // Behind the result screens the pictures stay as the level ended.
    const bool level_over = manager && manager->IsLevelOver();
    if (Input::TouchCount() == 2 && !level_over) {
        SetScrolling(false);
        Touch first = Input::GetTouch(0);
        Touch second = Input::GetTouch(1);
        // Taking each finger's delta away gives its place one frame ago. Fingers now at x 100 and
        // 400 that moved by -10 and +10 were 280 apart and are 300 apart, so the step is 20.
        float previous =
            ((first.position - first.delta) - (second.position - second.delta)).Length();
        float current = (first.position - second.position).Length();
        OnTouch(current - previous);
        zoom = true;
    } else {
        SetScrolling(true);
        // The flag outlives the pinch by one frame, so a whole gesture counts as one use however
        // many frames it lasted. A pinch cut off by the end of the level is not counted.
        if (zoom) {
            if (manager && !level_over) {
                manager->current_magglass_use += 1;
            }
            zoom = false;
        }
    }
    if (manager) {
        manager->isunder_zoom = !ApproximatelyEqual(Owner()->local_scale, initialScale);
    }
}

void UIZoomImage::Zoom(float seconds, Vec3 scaleTo) {
    StartRoutine(ZoomFunction(seconds, scaleTo));
    if (auto *manager = gameManager.Get()) {
        manager->current_magglass_use += 1;
    }
}

Routine UIZoomImage::ZoomFunction(float seconds, Vec3 scaleTo) {
    const Vec3 start = Owner()->local_scale;
    float elapsed = 0;
    for (;;) {
        co_await EndOfFrame();
        // Testing the time before the division means a duration of 0 never divides, and the last
        // write is exactly scaleTo, free of rounding.
        if (elapsed >= seconds) {
            SetScaleOnBoth(scaleTo);
            co_return;
        }
        float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        SetScaleOnBoth(start + (scaleTo - start) * t);
        elapsed += static_cast<float>(Time::Delta());
        co_await NextFrame();
    }
}

void UIZoomImage::OnTouch(float diffrence) {
    // At the default speed a step of 20 pixels adds 0.1 * 20 / 100 = 0.02 to each axis.
    const float z = zoomSpeed * diffrence / 100.0f;
    const Vec3 scale = ClampDesiredScale(Owner()->local_scale + Vec3{z, z, z});
    SetScaleOnBoth(scale);
    if (auto *buttons = zoomManager.Get()) {
        buttons->SetLabel(PercentLabel(scale.x));
        buttons->ChangeUIImage();
        // After a pinch the next press of the zoom button returns to normal size.
        buttons->zoom_In = false;
    }
}

// Each axis is limited on its own: with an initial 1 and maxZoom 10, a wanted 0.5 becomes 1 and 12
// becomes 10.
Vec3 UIZoomImage::ClampDesiredScale(Vec3 desired) const {
    auto axis = [this](float initial, float wanted) {
        return std::min(initial * maxZoom, std::max(initial, wanted));
    };
    return {axis(initialScale.x, desired.x), axis(initialScale.y, desired.y),
            axis(initialScale.z, desired.z)};
}

void UIZoomImage::SetScaleOnBoth(Vec3 scale) {
    Owner()->local_scale = scale;
    if (auto *mirror = mirror_object.Get()) {
        mirror->local_scale = scale;
    }
}

void UIZoomImage::SetScrolling(bool on) {
    for (auto *view : {scrollRect_up.Get(), scrollRect_bottom.Get()}) {
        if (view) {
            view->horizontal = on;
            view->vertical = on;
        }
    }
}

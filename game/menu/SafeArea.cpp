/*
 * Turns the device's safe rectangle from pixels into fractions of the screen and applies them as
 * anchors, using the object's own RectTransform when none was assigned.
 */
#include "game/menu/SafeArea.h"

#include "engine/device/Device.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"

void SafeArea::OnCreate() {
    if (!rectTransform) {
        if (auto *own = Owner()->GetComponent<RectTransform>()) {
            rectTransform = own->RefAs<RectTransform>();
        }
    }
    Device &device = Device::Of(Owner()->GetEngine());
    float width = static_cast<float>(device.ScreenWidth());
    float height = static_cast<float>(device.ScreenHeight());
    // Both sizes are divisors below; returning here keeps the anchor fields at 0 and 1 and leaves
    // the rectangle untouched.
    if (width <= 0 || height <= 0) {
        return;
    }
    safe_area = device.SafeAreaFromBottom();
    min_anchor_x = safe_area.x / width;
    min_anchor_y = safe_area.y / height;
    max_anchor_x = (safe_area.x + safe_area.width) / width;
    // On a screen 1000 pixels high, a safe y of 50 and height of 900 give anchors 0.05 and 0.95.
    max_anchor_y = (safe_area.y + safe_area.height) / height;
    if (RectTransform *rect = rectTransform.Get()) {
        rect->SetAnchors({min_anchor_x, min_anchor_y}, {max_anchor_x, max_anchor_y});
    }
}

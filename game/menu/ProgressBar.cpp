/*
 * Keeps the clamped value and uses it as the fill's right anchor, so 0.25 spans a quarter of the
 * width.
 */
#include "game/menu/ProgressBar.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

void ProgressBar::SetValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (RectTransform *rect = fill.Get()) {
        rect->SetAnchors({0, 0}, {value_, 1});
    }
}

// SafeArea: fits a UI rectangle to the screen's safe area (the part no notch or rounded corner
// covers) once, when created, by setting its anchors to fractions of the screen.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

class RectTransform;

class SafeArea : public Behaviour {
public:
    Ref<RectTransform> rectTransform;
    // The screen's safe rectangle in pixels, y measured up from the bottom edge.
    Rect safe_area;
    float min_anchor_x = 0;
    float min_anchor_y = 0;
    float max_anchor_x = 1;
    float max_anchor_y = 1;

    void OnCreate() override;
};

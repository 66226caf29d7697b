// Canvas: the root of a UI tree. Its rectangle is the whole camera view: 1080 canvas units wide
// (canvas units are world units; the camera scales them to the screen) and as high as the
// screen's aspect gives. Canvases are drawn and hit in sort order (higher on top; equal orders
// by hierarchy order, later on top); within a canvas, later in hierarchy order is on top.
// A safe area is applied by a child panel (ui::ApplySafeArea). Creating a canvas creates the
// engine's EventSystem. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class RectTransform;

class Canvas : public Behaviour {
public:
    int sort_order = 0;

    void OnCreate() override;
    // The canvas rectangle in world units (the camera view).
    Rect WorldRect() const;
};

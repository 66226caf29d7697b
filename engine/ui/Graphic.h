// Graphic: what UI elements that show something share (Image, Text): a colour and whether the
// element takes presses (raycast target). An element is hit where its RectTransform's world
// rectangle is, inside every RectMask above it, while it is active and enabled.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class RectTransform;

class Graphic : public Behaviour {
public:
    // Multiplies the picture's pixels (Image) or is the text colour (Text).
    Color color;
    bool raycast_target = true;

    // The RectTransform of the same object, or nullptr when there is none.
    RectTransform *GetRectTransform() const;
};

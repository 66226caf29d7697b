// RectMask: clips the drawing and the hits of its object's descendants to its RectTransform's
// world rectangle (the viewport of a scroll view). Masks nest: the clip is the intersection.
// A renderer pushes the mask's screen rectangle as a clip before drawing the descendants and
// pops it after them. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

class RectMask : public Component {
public:
    bool enabled = true;
};

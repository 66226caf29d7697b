// LayoutController: a behaviour that sets the layout fields of its object's children (or of
// its own RectTransform) before they are applied: grids, vertical stacks, scroll bar handles.
// The layout pass (UiLayout) and RectTransform::WorldRect call ArrangeObject on each object
// top-down, then apply its RectTransform. Arrange must only write layout fields, never read a
// child's world rectangle. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

class RectTransform;

class LayoutController : public Behaviour {
public:
    // Sets the layout fields of the children of `self`'s object (and possibly of `self`).
    virtual void Arrange(RectTransform &self) = 0;

    // Runs every active and enabled controller of `object` that has a RectTransform.
    static void ArrangeObject(SceneObject &object);
    static void ArrangeObject(SceneObject &object, RectTransform &rect);
};

// Inner margins of a layout, in canvas units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// LayoutController: a behaviour that sets the layout fields of its object's children (or of
// its own RectTransform) before they are applied: grids, vertical stacks, scroll bar handles.
// The layout pass (UiLayout) and RectTransform::WorldRect call ArrangeObject on each object
// top-down, then apply its RectTransform. Arrange must only write layout fields, never read a
// child's world rectangle. A controller may place only the children in view (a grid of
// thousands of cells): it then places one child when asked (ArrangeChild) and tells the layout
// pass which children to walk (ChildrenInView). Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <optional>
#include <vector>

class RectTransform;

class LayoutController : public Behaviour {
public:
    // Sets the layout fields of the children of `self`'s object (and possibly of `self`).
    virtual void Arrange(RectTransform &self) = 0;
    // Sets the layout fields of one child that Arrange may have left (the default: Arrange
    // placed every child).
    virtual void ArrangeChild(RectTransform &self, RectTransform &child) {}
    // Called by the layout pass after `self` is applied, with its world rectangle and the world
    // rectangle that can be seen (none: everything counts as seen). A controller that walks
    // only some children places them, fills `walked` with them in hierarchy order and returns
    // true; the default walks every child.
    virtual bool ChildrenInView(RectTransform &self, const Rect &self_world,
                                const std::optional<Rect> &view,
                                std::vector<SceneObject *> &walked) {
        return false;
    }

    // Runs every active and enabled controller of `object` that has a RectTransform.
    static void ArrangeObject(SceneObject &object);
    static void ArrangeObject(SceneObject &object, RectTransform &rect);
    // Runs ArrangeChild of every enabled controller of `parent` for `child`.
    static void ArrangeChildOf(RectTransform &parent, RectTransform &child);
};

// Inner margins of a layout, in canvas units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

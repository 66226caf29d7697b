// UiLayout: the layout pass. Walks every active object top-down; on each object with a
// RectTransform it runs the object's layout controllers, then writes its local_position, so
// children are placed in their parents' fresh rectangles. The event system runs it before it
// hit-tests; a renderer runs it before it draws. What can be seen is the screen within the
// enabled RectMasks above; a controller may walk only its children in view (a grid's visible
// rows), and drawing and hit tests then walk the same children (ForEachChildInView).
// Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <optional>

class Engine;
class SceneObject;
class RectTransform;

// What a renderer draws, after Update: every active root canvas (RectTransform::IsCanvasRoot) in
// ascending Canvas::sort_order (equal orders in hierarchy order); within a canvas every active
// object in hierarchy order (parent first, later siblings on top). World rectangles become
// screen rectangles through Engine::MainCamera().WorldToScreenRect.
//  - Image (active and enabled): `picture` (its texture, source `picture.rect`) into
//    DrawWorldRect(), multiplied by `color`; without a picture, a rectangle filled with `color`.
//  - Text: `text` at `font_size` units (pixels = units / Camera::UnitsPerPixel()) in `color`,
//    aligned by `alignment` and `vertical_alignment`, `bold`, inside WorldRectAsPlaced().
//  - RectMask (enabled): push its screen rectangle as a clip before the object's own graphic
//    and its descendants, pop it after them.
// Scroll bar handles and toggle check marks are ordinary child Images.
class UiLayout {
public:
    // The pass of every frame: what is in view (grids: their visible rows and a margin).
    static void Update(Engine &engine);
    // The pass over everything, seen or not (a dump of every object's place, a tap on an object
    // by name); the next Update walks what is in view again.
    static void UpdateAll(Engine &engine);
    // The pass over one subtree (its ancestors must be laid out already), all of it.
    static void UpdateTree(SceneObject &object);

    // Calls `visit(child)` for each child of `object` (whose RectTransform is `rect`, or none)
    // that the last pass walked: all of them, or those a controller chose.
    template <class F>
    static void ForEachChildInView(SceneObject &object, RectTransform *rect, F &&visit) {
        if (const std::vector<SceneObject *> *walked = rect ? rect->ChildrenInView() : nullptr) {
            for (SceneObject *child : *walked) {
                visit(*child);
            }
            return;
        }
        const auto &children = object.Children();
        for (size_t i = 0; i < children.size(); ++i) {
            visit(*children[i]);
        }
    }

private:
    struct Frame {
        const RectTransform *parent = nullptr; // the parent's RectTransform, or none
        Vec3 position;                         // the parent's world position and scale
        Vec3 scale{1, 1, 1};
        std::optional<Rect> view; // the world rectangle that can be seen; none: everything
    };
    static void Run(Engine &engine, bool whole);
    // Lays out `object` and its active descendants; returns the world bounds of the laid-out
    // rectangles in the subtree.
    static std::optional<Rect> Visit(SceneObject &object, const Frame &frame);
};

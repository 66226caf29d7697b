// UiLayout: the layout pass. Walks every active object top-down; on each object with a
// RectTransform it runs the object's layout controllers, then writes its local_position, so
// children are placed in their parents' fresh rectangles. The event system runs it before it
// hit-tests; a renderer runs it before it draws. Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"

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
    static void Update(Engine &engine);
    // The pass over one subtree (its ancestors must be laid out already).
    static void UpdateTree(SceneObject &object);

private:
    // Lays out `object` (whose parent's RectTransform is `parent`, or none) and its active
    // descendants; returns the world bounds of the laid-out rectangles in the subtree.
    static std::optional<Rect> Visit(SceneObject &object, const RectTransform *parent,
                                     Vec3 parent_position, Vec3 parent_scale);
};

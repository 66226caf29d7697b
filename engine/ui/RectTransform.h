// RectTransform: the rectangle of a UI element, placed inside its parent's rectangle by anchors
// (0..1 of the parent), a pivot (0..1 of itself), a size delta and an anchored position, in
// canvas units (world units, y up). The object's local_position always holds the pivot's place
// in the parent's frame, so hit shapes and world-space children follow the element; code that
// moves local_position directly (a drag, a mirrored picture) moves the anchored position with it.
// A root canvas's rectangle is the camera view; an element whose parent has no RectTransform is
// placed in a zero-size rectangle at the parent's origin. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class Canvas;
class Camera;

class RectTransform : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size beyond the anchors' span: with equal anchors it is the size itself.
    Vec2 size_delta{100, 100};
    // Pivot's offset from the anchors' reference point (the pivot's place between the anchors).
    Vec2 anchored_position;
    // Layout groups (GridLayout, VerticalLayout) leave this element where it is.
    bool ignore_layout = false;

    // Width and height in the element's own units (before any scale).
    Vec2 Size() const;
    // The rectangle relative to the pivot, in the element's own units.
    Rect LocalRect() const;
    // The rectangle in world units, scaled by the object's world scale. Brings this element and
    // its ancestors up to date first, so it is right straight after any change.
    Rect WorldRect();
    // The world rectangle from the transform as it stands (no refresh): for walks right after
    // a layout pass, such as hit tests and drawing.
    Rect WorldRectAsPlaced() const;
    // The world rectangle in screen pixels (y down), through the engine's main camera.
    Rect ScreenRect();

    void SetAnchors(Vec2 min, Vec2 max);
    // Stretches over the whole parent with the given insets (left, right, top, bottom).
    void Fill(float left = 0, float right = 0, float top = 0, float bottom = 0);
    // Sets the size along one axis (0 x, 1 y) whatever the anchors span.
    void SetSizeOnAxis(int axis, float size);

    // The RectTransform of the parent object, or nullptr.
    RectTransform *ParentRect() const;
    // The root canvas this element belongs to, or nullptr.
    Canvas *RootCanvas() const;
    // True when this is a root canvas's rectangle (driven by the camera).
    bool IsCanvasRoot() const;

    // Writes local_position from the layout fields (after taking in a direct move of it).
    // Called by the layout pass top-down; needs the ancestors applied first.
    void Apply();

private:
    // The parent's rectangle in the parent's frame (relative to the parent's origin).
    Rect ParentSpace() const;
    Vec2 PivotInParent() const;

    Vec2 synced_local_;
    bool has_synced_ = false;
};

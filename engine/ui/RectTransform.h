// RectTransform: the rectangle of a UI element inside its parent's, by anchors, pivot, size delta
// and anchored position, in canvas units (world units, y up). The object's local_position holds
// the pivot's place in the parent's frame, so hit shapes and world-space children follow; code
// that moves local_position directly (a drag, a mirrored picture) moves the anchored position.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <vector>

class Canvas;
class Camera;
class LayoutController;
class RectMask;
class SceneObject;

// A root canvas's rectangle is the camera view; an element whose parent has no RectTransform is
// placed in a zero-size rectangle at the parent's origin.
class RectTransform : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size beyond the anchors' span: with equal anchors it is the size itself.
    Vec2 size_delta{100, 100};
    // Pivot's offset from the anchors' reference point (the pivot's place between the anchors).
    Vec2 anchored_position;

    // Width and height in the element's own units (before any scale).
    Vec2 Size() const;
    // The rectangle relative to the pivot, in the element's own units.
    Rect LocalRect() const;
    // The rectangle in world units, scaled by the object's world scale. Brings this element and
    // its ancestors up to date first (layout controllers included), so it is right straight
    // after any change; that costs the depth plus the siblings a grid above it arranges.
    Rect WorldRect();
    // The world rectangle at the transform as it stands (no refresh of positions; the size is
    // computed from the ancestors). Walks over many elements (drawing, dumps) run
    // UiLayout::Update once and then use this.
    Rect WorldRectAsPlaced() const;
    // The world rectangle exactly as the last layout pass or Apply left it (cheapest).
    Rect WorldRectAsLaidOut() const;
    // The world rectangle in screen pixels (y down), through the engine's main camera.
    Rect ScreenRect();

    // Layout groups (GridLayout, VerticalLayout) leave an element that ignores layout where it is.
    bool IgnoresLayout() const { return ignore_layout_; }
    void SetIgnoreLayout(bool ignore);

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
    // The local rectangle as of the last Apply (relative to the pivot, own units).
    const Rect &PlacedLocalRect() const { return placed_; }

    // The world rectangle covering this element and its laid-out descendants, as of the last
    // layout pass (hit tests skip subtrees whose bounds miss the point).
    const Rect &SubtreeBounds() const { return subtree_bounds_; }
    // The layout controllers on this object. Cached: components are only ever added to an
    // object, so the cache is rescanned when their number changes.
    const std::vector<LayoutController *> &Controllers();
    // True when the object carries a Canvas (same cache).
    bool HasCanvas();
    // The object's RectMask, or nullptr (same cache).
    RectMask *Mask();
    // The children the last layout pass walked, in hierarchy order, where a controller walked
    // only some of them (a grid: its cells in view); nullptr when it walked them all. Drawing
    // and hit tests walk the same children, so a cell not laid out is never seen.
    const std::vector<SceneObject *> *ChildrenInView() const;

private:
    friend class UiLayout;
    // The parent's rectangle in the parent's frame (relative to the parent's origin).
    Rect ParentSpace() const;
    Rect LocalRectIn(const Rect &parent_space) const;
    Rect ToWorld(const Rect &local) const;
    Vec2 PivotIn(const Rect &parent_space) const;
    // Apply, given the parent's rectangle (the layout pass hands it down).
    void ApplyIn(const Rect &parent_space, bool canvas_root);

    Vec2 synced_local_;
    bool has_synced_ = false;
    // The local rectangle written by the last Apply.
    Rect placed_;
    Rect subtree_bounds_;
    void ScanComponents();
    size_t scanned_components_ = 0;
    std::vector<LayoutController *> controllers_;
    bool has_canvas_ = false;
    RectMask *mask_ = nullptr;
    bool ignore_layout_ = false;
    // Written by the layout pass (see ChildrenInView), valid for the children as of the version.
    std::vector<SceneObject *> children_in_view_;
    bool limits_children_ = false;
    unsigned long long children_in_view_version_ = 0;
};

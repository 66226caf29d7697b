// ScrollView: moves its content inside a viewport (the visible window, masked by a RectMask) when
// dragged, per axis, keeping the content inside the viewport (clamped; no elasticity, no
// inertia). Content smaller than the viewport is aligned by its pivot; content scale (a zoomed
// picture) counts in its extent. Normalized position: x 0 left, 1 right; y 0 bottom, 1 top.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/DragHandler.h"

class RectTransform;

// Switching an axis off stops dragging and clamping on it; disabling the behaviour stops both
// (code can still set the normalized position).
class ScrollView : public Behaviour, public DragHandler {
public:
    // The visible window; empty: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // Viewport size over content size on an axis (0 x, 1 y), at most 1: a scroll bar's handle.
    float VisibleFraction(int axis);
    bool IsDragging() const { return dragging_; }

    // Keeps the content inside the viewport after anything moved or resized it.
    void OnLateUpdate() override { ClampContent(); }
    void ClampContent();

    void OnBeginDrag(Vec2 screen_position) override;
    void OnDrag(Vec2 screen_position) override;
    void OnEndDrag(Vec2 screen_position) override;

private:
    RectTransform *View();
    // Where the content's minimum corner may be on an axis, given where it would like to be.
    float ClampAxis(int axis, float wanted_min);
    void MoveContentTo(Vec2 world_min);

    bool dragging_ = false;
    Vec2 last_drag_screen_;
};

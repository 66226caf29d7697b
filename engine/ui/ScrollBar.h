// ScrollBar: the value 0..1 of a scroll view along one axis, and a handle that shows it.
// With a scroll view the value is the view's normalized position on the bar's axis (setting it
// scrolls; horizontal 0 = left, vertical 1 = top); without one the bar keeps its own value.
// Dragging the handle moves the value. The handle (a descendant RectTransform) gets anchors that
// cover its share of the bar: a renderer just draws the handle's image.
// Thread: main thread only.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/LayoutController.h"

class RectTransform;
class ScrollView;

class ScrollBar : public LayoutController, public DragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    Direction direction = Direction::LeftToRight;
    Ref<ScrollView> scroll_view;
    Ref<RectTransform> handle;

    float Value();
    void SetValue(float value);
    // The handle's share of the bar, 0..1 (the visible fraction of the content).
    float HandleSize();

    void Arrange(RectTransform &self) override;
    void OnBeginDrag(Vec2 screen_position) override;
    void OnDrag(Vec2 screen_position) override;
    void OnEndDrag(Vec2 screen_position) override {}

private:
    int Axis() const { return direction == Direction::LeftToRight ? 0 : 1; }

    float own_value_ = 0;
    Vec2 last_drag_screen_;
};

/*
 * Converts between a 0..1 value, the anchors of a handle and finger movement along the bar. With a
 * scroll view set, reads and writes go through the view's content position, so content moved by
 * other means also moves the handle. Arrange reads the value afresh whenever layout runs, so
 * OnDrag only has to change it.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

float ScrollBar::Value() {
    if (ScrollView *view = scroll_view.Get()) {
        Vec2 position = view->NormalizedPosition();
        return Axis() == 0 ? position.x : position.y;
    }
    return own_value_;
}

void ScrollBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Stored even while a view is bound, so a bar that loses its view falls back to the last value
    // set here.
    own_value_ = value;
    if (ScrollView *view = scroll_view.Get()) {
        if (Axis() == 0) {
            view->SetHorizontalNormalizedPosition(value);
        } else {
            view->SetVerticalNormalizedPosition(value);
        }
    }
}

float ScrollBar::HandleSize() {
    ScrollView *view = scroll_view.Get();
    return view ? view->VisibleFraction(Axis()) : 0.2f;
}

void ScrollBar::Arrange(RectTransform &self) {
    RectTransform *shown = handle.Get();
    if (!shown) {
        return;
    }
    float size = HandleSize();
    // The handle travels only over the space it leaves free: size 0.25 at value 1 starts at 0.75
    // and ends at 1.
    float start = Value() * (1 - size);
    if (Axis() == 0) {
        shown->SetAnchors({start, 0}, {start + size, 1});
    } else {
        shown->SetAnchors({0, start}, {1, start + size});
    }
    shown->size_delta = {0, 0};
    shown->anchored_position = {0, 0};
}

void ScrollBar::OnBeginDrag(Vec2 screen_position) {
    last_drag_screen_ = screen_position;
}

void ScrollBar::OnDrag(Vec2 screen_position) {
    auto *self = Owner()->GetComponent<RectTransform>();
    if (!self) {
        return;
    }
    float k = Owner()->GetEngine().MainCamera().UnitsPerPixel();
    Rect track = self->WorldRect();
    // Screen y grows downwards and world y upwards, hence the minus on the vertical axis.
    float along = Axis() == 0 ? (screen_position.x - last_drag_screen_.x) * k
                              : -(screen_position.y - last_drag_screen_.y) * k;
    last_drag_screen_ = screen_position;
    float room = (Axis() == 0 ? track.width : track.height) * (1 - HandleSize());
    // Content that fits gives a handle size of 1 and no room, which would divide by zero. With a
    // track of 400 and size 0.2, room is 320 and a move of 32 adds 0.1.
    if (room > 0) {
        SetValue(Value() + along / room);
    }
}

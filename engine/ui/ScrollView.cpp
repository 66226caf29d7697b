/*
 * Scrolls by moving the content's minimum world corner relative to the viewport's. Normalized
 * positions, drags and the late clamp each compute a wanted corner from fresh world rectangles,
 * then hand it to MoveContentTo, which alone writes the content's anchored position. The
 * normalized position is derived from the rectangles and not stored, so there is no second copy to
 * keep in step. Drag state is just a flag and the last finger position.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

float Min(const Rect &r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Extent(const Rect &r, int axis) {
    return axis == 0 ? r.width : r.height;
}

} // namespace

RectTransform *ScrollView::View() {
    if (RectTransform *view = viewport.Get()) {
        return view;
    }
    return Owner()->GetComponent<RectTransform>();
}

Vec2 ScrollView::NormalizedPosition() {
    RectTransform *view = View();
    RectTransform *moved = content.Get();
    if (!view || !moved) {
        return {};
    }
    Rect v = view->WorldRect();
    Rect c = moved->WorldRect();
    Vec2 result;
    if (c.width > v.width) {
        // For a view at x 0, 100 wide, and content at x -50, 300 wide, this is 50 / 200 = 0.25. An
        // axis on which the content fits has no scroll range and keeps 0.
        result.x = std::clamp((v.x - c.x) / (c.width - v.width), 0.0f, 1.0f);
    }
    if (c.height > v.height) {
        result.y = std::clamp((v.y - c.y) / (c.height - v.height), 0.0f, 1.0f);
    }
    return result;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    RectTransform *view = View();
    RectTransform *moved = content.Get();
    if (!view || !moved) {
        return;
    }
    Rect v = view->WorldRect();
    Rect c = moved->WorldRect();
    // Starting from the present corner leaves an axis without scroll range where it is.
    Vec2 target{c.x, c.y};
    if (c.width > v.width) {
        target.x = v.x - std::clamp(position.x, 0.0f, 1.0f) * (c.width - v.width);
    }
    if (c.height > v.height) {
        target.y = v.y - std::clamp(position.y, 0.0f, 1.0f) * (c.height - v.height);
    }
    MoveContentTo(target);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

float ScrollView::VisibleFraction(int axis) {
    RectTransform *view = View();
    RectTransform *moved = content.Get();
    if (!view || !moved) {
        return 1;
    }
    float c = Extent(moved->WorldRect(), axis);
    // Content without extent counts as fully visible, which also avoids dividing by zero.
    return c <= 0 ? 1 : std::min(1.0f, Extent(view->WorldRect(), axis) / c);
}

// Needs both a view and content: it dereferences them unchecked, so callers test them first.
float ScrollView::ClampAxis(int axis, float wanted_min) {
    Rect v = View()->WorldRect();
    RectTransform *moved = content.Get();
    Rect c = moved->WorldRect();
    float view_min = Min(v, axis);
    float view_size = Extent(v, axis);
    float content_size = Extent(c, axis);
    if (content_size > view_size) {
        // Larger content must cover the view. With the view at 0..100 and content 300 long, the
        // corner may lie from -200 (far edges meet) to 0 (near edges meet).
        return std::clamp(wanted_min, view_min + view_size - content_size, view_min);
    }
    float pivot = axis == 0 ? moved->pivot.x : moved->pivot.y;
    // Smaller content has one permitted place, whatever was wanted: a view of 100, content of 60
    // and pivot 1 give 40, so the far edges meet.
    return view_min + (view_size - content_size) * pivot;
}

void ScrollView::ClampContent() {
    RectTransform *moved = content.Get();
    if (!moved || !View()) {
        return;
    }
    Rect c = moved->WorldRect();
    Vec2 target{c.x, c.y};
    if (horizontal) {
        target.x = ClampAxis(0, c.x);
    }
    if (vertical) {
        target.y = ClampAxis(1, c.y);
    }
    MoveContentTo(target);
}

// The content must exist; callers check it.
void ScrollView::MoveContentTo(Vec2 world_min) {
    RectTransform *moved = content.Get();
    Rect c = moved->WorldRect();
    Vec2 delta{world_min.x - c.x, world_min.y - c.y};
    if (delta.x == 0 && delta.y == 0) {
        return;
    }
    // The move is in world units but anchored_position is in the parent's, so a world move of 10
    // under a parent scaled by 2 adds 5. A zero scale is taken as 1 to keep the division finite.
    SceneObject *parent = moved->Owner()->Parent();
    Vec3 scale = parent ? parent->WorldScale() : Vec3{1, 1, 1};
    auto safe = [](float s) { return s == 0 ? 1.0f : s; };
    moved->anchored_position.x += delta.x / safe(scale.x);
    moved->anchored_position.y += delta.y / safe(scale.y);
    moved->Apply();
}

void ScrollView::OnBeginDrag(Vec2 screen_position) {
    dragging_ = true;
    last_drag_screen_ = screen_position;
}

// Moves by the finger's movement since the last call, so switching an axis off and on during a
// drag (a pinch) never makes the content jump.
void ScrollView::OnDrag(Vec2 screen_position) {
    RectTransform *moved = content.Get();
    if (!dragging_ || !moved || !View()) {
        return;
    }
    float k = Owner()->GetEngine().MainCamera().UnitsPerPixel();
    Vec2 offset{(screen_position.x - last_drag_screen_.x) * k,
                -(screen_position.y - last_drag_screen_.y) * k};
    last_drag_screen_ = screen_position;
    Rect c = moved->WorldRect();
    Vec2 target{c.x, c.y};
    if (horizontal) {
        target.x = ClampAxis(0, c.x + offset.x);
    }
    if (vertical) {
        // The offset is added to the clamped place, so movement past an edge is dropped and a
        // finger that turns back moves the content at once.
        target.y = ClampAxis(1, c.y + offset.y);
    }
    MoveContentTo(target);
}

void ScrollView::OnEndDrag(Vec2 screen_position) {
    dragging_ = false;
}

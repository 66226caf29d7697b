/*
 * Resolves anchors, pivot and size into rectangles along two routes. LocalRect computes afresh,
 * asking each parent in turn up to the root, while ApplyIn stores its result in placed_ and writes
 * the pivot's place to local_position. Applying needs the parent done first, so WorldRect collects
 * the chain of ancestors and works from the top down, running layout controllers on the way.
 * Controllers, canvas and mask are looked up through one component scan that the accessors share.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <vector>

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// The camera view as a canvas's own rectangle: centred on the canvas origin.
Rect CanvasLocalRect(const Camera &camera) {
    float w = Camera::REFERENCE_WIDTH;
    float h = camera.WorldHeight();
    return {-w / 2, -h / 2, w, h};
}

} // namespace

RectTransform *RectTransform::ParentRect() const {
    SceneObject *parent = Owner()->Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsCanvasRoot() const {
    return !ParentRect() && Owner()->GetComponent<Canvas>() != nullptr;
}

Canvas *RectTransform::RootCanvas() const {
    const RectTransform *top = this;
    while (RectTransform *up = top->ParentRect()) {
        top = up;
    }
    return top->IsCanvasRoot() ? top->Owner()->GetComponent<Canvas>() : nullptr;
}

Rect RectTransform::ParentSpace() const {
    if (RectTransform *parent = ParentRect()) {
        return parent->LocalRect();
    }
    // With an empty space the anchors contribute nothing, leaving size_delta as the size and
    // anchored_position as the place.
    return {};
}

Vec2 RectTransform::Size() const {
    Rect local = LocalRect();
    return {local.width, local.height};
}

Rect RectTransform::LocalRect() const {
    if (IsCanvasRoot()) {
        return CanvasLocalRect(Owner()->GetEngine().MainCamera());
    }
    return LocalRectIn(ParentSpace());
}

Rect RectTransform::LocalRectIn(const Rect &space) const {
    // The anchors' span plus size_delta: in a space 400 wide, anchors 0 to 1 with a delta of -20
    // give 380, and a pivot of 0.5 puts the left edge at -190.
    Vec2 size{space.width * (anchor_max.x - anchor_min.x) + size_delta.x,
              space.height * (anchor_max.y - anchor_min.y) + size_delta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::PivotIn(const Rect &space) const {
    Vec2 origin{space.x, space.y};
    Vec2 span{space.width, space.height};
    Vec2 lo = origin + Vec2{anchor_min.x * span.x, anchor_min.y * span.y};
    Vec2 hi = origin + Vec2{anchor_max.x * span.x, anchor_max.y * span.y};
    // The pivot also picks the reference point between the anchors: for x from -200 to 200 and a
    // pivot of 0.25, that is -100 before the offset.
    return Lerp(lo, hi, pivot) + anchored_position;
}

void RectTransform::Apply() {
    ApplyIn(ParentSpace(), IsCanvasRoot());
}

void RectTransform::ApplyIn(const Rect &parent_space, bool canvas_root) {
    SceneObject *owner = Owner();
    if (canvas_root) {
        placed_ = CanvasLocalRect(owner->GetEngine().MainCamera());
        Vec3 world = owner->WorldPosition();
        // At scale 1 this puts the canvas's lower-left corner on the world origin; z is kept.
        owner->SetWorldPosition({-placed_.x, -placed_.y, world.z});
        return;
    }
    Vec2 current = owner->local_position.XY();
    // The first Apply has nothing to compare with, so it overwrites local_position. Later, a place
    // written as 50 but found at 60 adds 10 to anchored_position.
    if (has_synced_ && !(current == synced_local_)) {
        // Someone moved the transform itself: keep that move.
        anchored_position = anchored_position + (current - synced_local_);
    }
    Vec2 place = PivotIn(parent_space);
    owner->local_position.x = place.x;
    owner->local_position.y = place.y;
    // Remembers what was written, so that the next Apply doesn't take this placement for a move by
    // someone else.
    synced_local_ = place;
    has_synced_ = true;
    placed_ = LocalRectIn(parent_space);
}

Rect RectTransform::WorldRect() {
    std::vector<RectTransform *> chain{this};
    while (RectTransform *up = chain.back()->ParentRect()) {
        chain.push_back(up);
    }
    RectTransform *parent = nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Controllers run before the element is applied because they may change its own size.
        // ArrangeChildOf then runs with the parent already applied, since a grid reads its placed
        // width to position the child.
        LayoutController::ArrangeObject(*(*it)->Owner());
        if (parent) {
            LayoutController::ArrangeChildOf(*parent, **it);
            (*it)->ApplyIn(parent->placed_, false);
        } else {
            (*it)->Apply();
        }
        parent = *it;
    }
    return WorldRectAsLaidOut();
}

Rect RectTransform::WorldRectAsPlaced() const {
    return ToWorld(LocalRect());
}

Rect RectTransform::WorldRectAsLaidOut() const {
    return ToWorld(placed_);
}

Rect RectTransform::ToWorld(const Rect &local) const {
    Vec3 position = Owner()->WorldPosition();
    Vec3 scale = Owner()->WorldScale();
    float x0 = position.x + local.x * scale.x;
    float x1 = position.x + local.XMax() * scale.x;
    float y0 = position.y + local.y * scale.y;
    float y1 = position.y + local.YMax() * scale.y;
    // A negative scale swaps the corners, so the minimum and absolute difference keep the origin
    // at the lower left and the size non-negative.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

void RectTransform::ScanComponents() {
    const auto &components = Owner()->Components();
    if (components.size() == scanned_components_) {
        return;
    }
    scanned_components_ = components.size();
    controllers_.clear();
    has_canvas_ = false;
    mask_ = nullptr;
    for (const auto &component : components) {
        if (auto *controller = dynamic_cast<LayoutController *>(component.get())) {
            controllers_.push_back(controller);
        }
        has_canvas_ = has_canvas_ || dynamic_cast<Canvas *>(component.get()) != nullptr;
        // The first mask found wins, while controllers_ keeps component order, which is the order
        // they run in.
        if (auto *mask = dynamic_cast<RectMask *>(component.get()); mask && !mask_) {
            mask_ = mask;
        }
    }
}

const std::vector<LayoutController *> &RectTransform::Controllers() {
    ScanComponents();
    return controllers_;
}

bool RectTransform::HasCanvas() {
    ScanComponents();
    return has_canvas_;
}

RectMask *RectTransform::Mask() {
    ScanComponents();
    return mask_;
}

const std::vector<SceneObject *> *RectTransform::ChildrenInView() const {
    // A list from an older children version is withheld, since it may not match the present
    // children; callers get nullptr, as when all were walked.
    bool current = limits_children_ && children_in_view_version_ == Owner()->ChildrenVersion();
    return current ? &children_in_view_ : nullptr;
}

void RectTransform::SetIgnoreLayout(bool ignore) {
    if (ignore_layout_ == ignore) {
        return;
    }
    ignore_layout_ = ignore;
    if (SceneObject *parent = Owner()->Parent()) {
        // The child list itself is the same, but which children take a cell is not; without this a
        // grid's RefreshChildren would keep its old lists.
        parent->MarkChildrenChanged();
    }
}

Rect RectTransform::ScreenRect() {
    return Owner()->GetEngine().MainCamera().WorldToScreenRect(WorldRect());
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchor_min = min;
    anchor_max = max;
}

void RectTransform::Fill(float left, float right, float top, float bottom) {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    // The anchors span the whole parent, so insets are a negative delta: 10 and 30 in a width of
    // 400 leave 360.
    size_delta = {-(left + right), -(top + bottom)};
    // The pivot's place between the anchors moves by the insets it sits between.
    anchored_position = {left * (1 - pivot.x) - right * pivot.x,
                         bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::SetSizeOnAxis(int axis, float size) {
    Rect space = ParentSpace();
    if (axis == 0) {
        // Solves the size formula of LocalRectIn for the delta: a size of 100 over an anchor span
        // of 400 needs -300. The result holds for the parent's present size; stretched anchors
        // still follow later changes.
        size_delta.x = size - space.width * (anchor_max.x - anchor_min.x);
    } else {
        size_delta.y = size - space.height * (anchor_max.y - anchor_min.y);
    }
}

/*
 * Places UI elements in one recursive walk, parents before children. Each Visit gets a Frame with
 * the parent's rectangle, world transform and visible area, arranges and places its own object,
 * then builds the Frame for the level below. On the way back up it joins the children's world
 * bounds into the subtree's. The choice of children in view is stored on the RectTransform, so
 * later walks through ForEachChildInView follow the same list.
 */
#include "engine/ui/UiLayout.h"

#include "engine/scene/Engine.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

Rect Union(const Rect &a, const Rect &b) {
    float x0 = std::min(a.x, b.x);
    float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

Rect Intersect(const Rect &a, const Rect &b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    // Rectangles that do not meet give zero size, not a negative one: 0..10 and 20..30 start at 20
    // with width 0.
    return {x0, y0, std::max(0.0f, std::min(a.XMax(), b.XMax()) - x0),
            std::max(0.0f, std::min(a.YMax(), b.YMax()) - y0)};
}

Rect ToWorld(const Rect &local, Vec3 position, Vec3 scale) {
    float x0 = position.x + local.x * scale.x;
    float x1 = position.x + local.XMax() * scale.x;
    float y0 = position.y + local.y * scale.y;
    float y1 = position.y + local.YMax() * scale.y;
    // A negative scale swaps the corners, so they are sorted again: local 0..10 at position 5 and
    // scale -1 becomes -5..5.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// The world rectangle the main camera shows.
Rect ScreenView(Engine &engine) {
    const Camera &camera = engine.MainCamera();
    return {0, 0, Camera::REFERENCE_WIDTH, camera.WorldHeight()};
}

} // namespace

void UiLayout::Update(Engine &engine) {
    Run(engine, false);
}

void UiLayout::UpdateAll(Engine &engine) {
    Run(engine, true);
}

void UiLayout::Run(Engine &engine, bool whole) {
    Frame top;
    // A frame without a view means that everything counts as visible, which is how the whole pass
    // reaches every row.
    if (!whole) {
        top.view = ScreenView(engine);
    }
    // Roots by index: a controller must not add roots, but stay safe if one does.
    const auto &roots = engine.Roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        SceneObject &root = *roots[i];
        if (root.IsActiveInHierarchy()) {
            Visit(root, top);
        }
    }
}

void UiLayout::UpdateTree(SceneObject &object) {
    Frame top;
    if (SceneObject *parent = object.Parent()) {
        top.parent = parent->GetComponent<RectTransform>();
        top.position = parent->WorldPosition();
        top.scale = parent->WorldScale();
    }
    Visit(object, top);
}

// World position and scale are handed down instead of asked of each object: asking walks the
// parent chain, and this runs for every element in view twice a frame.
std::optional<Rect> UiLayout::Visit(SceneObject &object, const Frame &frame) {
    auto *rect = object.GetComponent<RectTransform>();
    std::optional<Rect> bounds;
    Frame below;
    below.parent = rect;
    below.view = frame.view;
    if (rect) {
        // Controllers run before placement, so anchors they set here or on descendants take effect
        // in this same pass.
        LayoutController::ArrangeObject(object, *rect);
        if (frame.parent) {
            rect->ApplyIn(frame.parent->placed_, false);
        } else {
            rect->ApplyIn({}, rect->HasCanvas());
        }
    }
    // Read after ApplyIn, which writes local_position. A parent at 100 with scale 2 puts a child
    // with local position 10 at 120.
    below.position = frame.position + object.local_position.Scaled(frame.scale);
    below.scale = object.local_scale.Scaled(frame.scale);
    if (rect) {
        // Cleared on every visit; otherwise a list chosen in an earlier pass would still limit the
        // walk below.
        rect->limits_children_ = false;
        bounds = ToWorld(rect->placed_, below.position, below.scale);
        RectMask *mask = rect->Mask();
        // Masks narrow an existing view only; a pass without one stays unlimited.
        if (mask && mask->enabled && below.view) {
            below.view = Intersect(*below.view, *bounds);
        }
        // A mirrored or flattened element is laid out whole: its rows do not run downwards.
        std::optional<Rect> view = below.scale.y > 0 ? below.view : std::nullopt;
        // The first live, enabled controller that chooses children wins, and the rest are not
        // asked.
        for (LayoutController *controller : rect->Controllers()) {
            if (!controller->IsDestroyed() && controller->IsEnabledSelf() &&
                controller->ChildrenInView(*rect, *bounds, view, rect->children_in_view_)) {
                rect->limits_children_ = true;
                rect->children_in_view_version_ = object.ChildrenVersion();
                break;
            }
        }
    }
    ForEachChildInView(object, rect, [&](SceneObject &child) {
        if (!child.IsActiveSelf()) {
            return;
        }
        if (auto child_bounds = Visit(child, below)) {
            // An object without a RectTransform has no bounds of its own and takes those of its
            // children, or none.
            bounds = bounds ? Union(*bounds, *child_bounds) : *child_bounds;
        }
    });
    if (rect) {
        // Bounds were set above whenever rect exists, so the dereference always has a value.
        rect->subtree_bounds_ = *bounds;
    }
    return bounds;
}

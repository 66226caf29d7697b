#include "engine/ui/UiLayout.h"

#include "engine/scene/Engine.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

Rect Union(const Rect &a, const Rect &b) {
    float x0 = std::min(a.x, b.x);
    float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

Rect ToWorld(const Rect &local, Vec3 position, Vec3 scale) {
    float x0 = position.x + local.x * scale.x;
    float x1 = position.x + local.XMax() * scale.x;
    float y0 = position.y + local.y * scale.y;
    float y1 = position.y + local.YMax() * scale.y;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

} // namespace

void UiLayout::Update(Engine &engine) {
    // Roots by index: a controller must not add roots, but stay safe if one does.
    const auto &roots = engine.Roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        SceneObject &root = *roots[i];
        if (root.IsActiveInHierarchy()) {
            Visit(root, nullptr, {}, {1, 1, 1});
        }
    }
}

void UiLayout::UpdateTree(SceneObject &object) {
    SceneObject *parent = object.Parent();
    if (!parent) {
        Visit(object, nullptr, {}, {1, 1, 1});
        return;
    }
    Visit(object, parent->GetComponent<RectTransform>(), parent->WorldPosition(),
          parent->WorldScale());
}

// World position and scale are handed down instead of asked of each object: asking walks the
// parent chain, and this runs for every element of every canvas twice a frame.
std::optional<Rect> UiLayout::Visit(SceneObject &object, const RectTransform *parent,
                                    Vec3 parent_position, Vec3 parent_scale) {
    auto *rect = object.GetComponent<RectTransform>();
    std::optional<Rect> bounds;
    if (rect) {
        LayoutController::ArrangeObject(object, *rect);
        if (parent) {
            rect->ApplyIn(parent->placed_, false);
        } else {
            rect->ApplyIn({}, rect->HasCanvas());
        }
    }
    Vec3 position = parent_position + object.local_position.Scaled(parent_scale);
    Vec3 scale = object.local_scale.Scaled(parent_scale);
    if (rect) {
        bounds = ToWorld(rect->placed_, position, scale);
    }
    const auto &children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject &child = *children[i];
        if (!child.IsActiveSelf()) {
            continue;
        }
        if (auto child_bounds = Visit(child, rect, position, scale)) {
            bounds = bounds ? Union(*bounds, *child_bounds) : *child_bounds;
        }
    }
    if (rect) {
        rect->subtree_bounds_ = *bounds;
    }
    return bounds;
}

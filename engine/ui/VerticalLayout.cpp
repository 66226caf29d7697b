/*
 * Makes one pass down the children with y as the distance from the object's top edge, placing each
 * child at y and then adding its height.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void VerticalLayout::Arrange(RectTransform &self) {
    float y = padding.top;
    bool first = true;
    for (const auto &child : self.Owner()->Children()) {
        auto *rect = child->GetComponent<RectTransform>();
        if (!rect || !child->IsActiveSelf() || rect->IgnoresLayout()) {
            continue;
        }
        if (!first) {
            y += spacing;
        }
        first = false;
        // The child's height before re-anchoring it (its anchors may span the old parent).
        Vec2 size = rect->Size();
        float height = size.y;
        rect->SetAnchors({0, 1}, {stretch_width ? 1.0f : 0.0f, 1});
        // On stretched anchors size_delta counts from the parent's width: paddings 10 and 20 give
        // -30, so 270 in a 300 wide object.
        float child_width = stretch_width ? -(padding.left + padding.right) : size.x;
        if (auto *text = child->GetComponent<Text>(); text && text->wrap) {
            float width = stretch_width ? self.Size().x + child_width : size.x;
            height = text->EstimateWrappedHeight(width);
        }
        rect->size_delta = {child_width, height};
        // Stretched, x shifts the pivot from its anchor point: with those paddings and pivot 0.5
        // it is 5 - 10 = -5.
        float x = stretch_width ? padding.left * (1 - rect->pivot.x) - padding.right * rect->pivot.x
                                : padding.left + rect->pivot.x * child_width;
        rect->anchored_position = {x, -(y + (1 - rect->pivot.y) * height)};
        y += height;
    }
    if (fit_height) {
        self.SetSizeOnAxis(1, y + padding.bottom);
    }
}

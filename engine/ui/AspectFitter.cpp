/*
 * Sizes a child to its picture, then scales and places it inside this element's rectangle.
 * FittedSize supplies the content size, FitScale the factor, and Arrange writes both to the child.
 */
#include "engine/ui/AspectFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

Vec2 AspectFitter::FittedSize() const {
    RectTransform *rect = fitted.Get();
    Image *image = rect ? rect->Owner()->GetComponent<Image>() : nullptr;
    if (!image || image->picture.IsEmpty() || image->picture.Width() <= 0 ||
        image->picture.Height() <= 0) {
        return empty_size;
    }
    return {image->picture.Width(), image->picture.Height()};
}

float AspectFitter::FitScale(Vec2 frame, Vec2 content) {
    if (frame.x <= 0 || frame.y <= 0 || content.x <= 0 || content.y <= 0) {
        return 1;
    }
    return std::min(frame.x / content.x, frame.y / content.y);
}

void AspectFitter::Arrange(RectTransform &self) {
    RectTransform *rect = fitted.Get();
    if (!rect) {
        return;
    }
    const Vec2 frame = self.Size();
    const Vec2 size = FittedSize();
    const float scale = FitScale(frame, size);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->size_delta = size;
    // The scaled height decides the gap, half of which goes above the child. A 540 x 1000 frame
    // with 1080 x 1000 content gives scale 0.5, height 500 and y = -250.
    rect->anchored_position = {0, -(frame.y - size.y * scale) / 2};
    rect->Owner()->local_scale = {scale, scale, 1};
}

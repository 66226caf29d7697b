/*
 * Works out the world rectangle of a picture from its size, its pivot and its owner's position and
 * scale.
 */
#include "engine/media/SpriteRenderer.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

Rect SpriteRenderer::WorldRect() const {
    if (picture.IsEmpty() || !Owner()) {
        return {};
    }
    Vec3 position = Owner()->WorldPosition();
    Vec3 scale = Owner()->WorldScale();
    float width = picture.Width() * scale.x;
    float height = picture.Height() * scale.y;
    float left = position.x - picture.pivot.x * width;
    float bottom = position.y - picture.pivot.y * height;
    // A negative scale mirrors the picture: left 10 with width -4 becomes x 6, width 4.
    return {std::min(left, left + width), std::min(bottom, bottom + height), std::abs(width),
            std::abs(height)};
}

// Picture: what an image or sprite shows: a texture, the rectangle of it to use (pixels, origin
// top left of the texture) and the pivot (0..1 of that rectangle, x right, y up: {0.5, 1} is the
// middle of the top edge). Pictures are drawn at one world unit per pixel.
#pragma once

#include "engine/media/Texture.h"
#include "engine/scene/Math.h"

#include <memory>

struct Picture {
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};

    bool IsEmpty() const { return !texture; }
    float Width() const { return rect.width; }
    float Height() const { return rect.height; }
    // The whole texture with the given pivot.
    static Picture FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f}) {
        Picture p;
        if (texture) {
            p.rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        }
        p.texture = std::move(texture);
        p.pivot = pivot;
        return p;
    }
};

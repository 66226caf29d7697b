// Picture: what an image or sprite shows: a texture, the rectangle of it to use (pixels, origin
// top left of the texture) and the pivot (0..1 of that rectangle, x right, y up: {0.5, 1} is the
// middle of the top edge). Pictures are drawn at one world unit per pixel.
#pragma once

#include "engine/media/Texture.h"
#include "engine/scene/Math.h"

#include <algorithm>
#include <memory>

struct Picture {
    static constexpr Vec2 PIVOT_CENTER{0.5f, 0.5f};
    // The middle of the top edge: where level pictures and their difference points are anchored.
    static constexpr Vec2 PIVOT_TOP_MIDDLE{0.5f, 1.0f};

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
            p.rect = {0, 0, static_cast<float>(texture->width),
                      static_cast<float>(texture->height)};
        }
        p.texture = std::move(texture);
        p.pivot = pivot;
        return p;
    }
    // The whole texture with its pivot at the middle of the top edge; empty without a texture.
    static Picture TopMiddle(std::shared_ptr<Texture> texture) {
        return FromTexture(std::move(texture), PIVOT_TOP_MIDDLE);
    }
    // Part of a texture (pixels, origin top left), clipped to the texture.
    static Picture FromRect(std::shared_ptr<Texture> texture, Rect rect,
                            Vec2 pivot = {0.5f, 0.5f}) {
        Picture p = FromTexture(std::move(texture), pivot);
        if (p.texture) {
            float x0 = std::clamp(rect.x, 0.0f, p.rect.width);
            float y0 = std::clamp(rect.y, 0.0f, p.rect.height);
            float x1 = std::clamp(rect.XMax(), x0, p.rect.width);
            float y1 = std::clamp(rect.YMax(), y0, p.rect.height);
            p.rect = {x0, y0, x1 - x0, y1 - y0};
        }
        return p;
    }
};

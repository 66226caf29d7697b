// TextureScaler: a smaller copy of a texture for pictures shown much smaller than their pixels
// (grid previews): each pixel of the copy averages the source pixels it covers, so fine detail
// does not shimmer and the copy costs the memory of what is shown.
// Thread: any (pure functions on values).
#pragma once

#include "engine/media/Texture.h"

#include <memory>

class TextureScaler {
public:
    // A copy of `source` scaled by the same factor on both axes to fit within max_width x
    // max_height (at least one pixel a side); `source` itself when it already fits.
    static std::shared_ptr<Texture> ScaledToFit(std::shared_ptr<Texture> source, int max_width,
                                                int max_height);
};

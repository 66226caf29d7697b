// Texture: a decoded picture in CPU memory, 8-bit RGBA, rows top to bottom. The SDL backend
// uploads it to the GPU on first draw and keeps the upload in `gpu_texture` (opaque to the rest).
// Thread: decode anywhere; drawing and the GPU handle belong to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, RGBA, straight (not premultiplied) alpha.
    std::vector<std::uint8_t> rgba;
    // Owned by the renderer that created it; released with the texture.
    std::shared_ptr<void> gpu_texture;
    // False for a picture only the one renderer draws (a list's previews): the renderer frees
    // `rgba` once it holds its own copy, so the picture is held once. Another renderer cannot
    // draw it then (RenderDevice::CanDraw) and its owner decodes it again.
    bool keep_pixels = true;
    // Known to have no transparent pixel (decoded from a format without alpha); when false the
    // renderer looks at the pixels itself.
    bool opaque = false;
    // Set for a picture decoded when first drawn (art of screens that may never open): its size
    // is known, `rgba` is still empty, and the renderer calls this once to fill it first.
    std::function<void(Texture &)> fill_when_drawn;
};

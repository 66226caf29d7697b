/*
 * Makes a software renderer that draws into a memory surface, and writes RGBA pixels to PNG files.
 * The constructor builds surface, renderer and device in that order and stops at the first
 * failure, which leaves the device null and the screen invalid; the destructor copes with such a
 * half-built screen.
 */
#include "engine/backend/headless/OffscreenScreen.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>

OffscreenScreen::OffscreenScreen(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error(std::string("offscreen surface failed: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("software renderer failed: ") + SDL_GetError());
        return;
    }
    device_ = std::make_unique<RenderDevice>(renderer_);
}

OffscreenScreen::~OffscreenScreen() {
    // Reverse order of creation: the device was made on the renderer, and the renderer draws into
    // the surface.
    device_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

bool SavePng(const Texture &pixels, const std::string &path, std::string &error) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4) {
        error = "nothing to save";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    // The temporary file sits beside the target, so the rename stays within one directory and a
    // failed write leaves an earlier file at `path` as it was.
    std::string temp = path + ".tmp";
    bool saved = png_image_write_to_file(&image, temp.c_str(), 0, pixels.rgba.data(), 0, nullptr);
    if (!saved) {
        error = image.message[0] ? image.message : "cannot write " + temp;
    }
    png_image_free(&image);
    if (saved && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temp + " to " + path;
        saved = false;
    }
    if (!saved) {
        std::remove(temp.c_str());
    }
    return saved;
}

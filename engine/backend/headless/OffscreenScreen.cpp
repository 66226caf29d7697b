#include "engine/backend/headless/OffscreenScreen.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_image.h>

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
    device_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

bool SavePng(const Texture &pixels, const std::string &path, std::string &error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "nothing to save";
        return false;
    }
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t *>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    std::string temp = path + ".tmp";
    bool saved = IMG_SavePNG(surface, temp.c_str()) == 0;
    if (!saved) {
        error = IMG_GetError();
    }
    SDL_FreeSurface(surface);
    if (saved && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temp + " to " + path;
        saved = false;
    }
    if (!saved) {
        std::remove(temp.c_str());
    }
    return saved;
}

/*
 * Opens a window with a renderer of a fixed logical size, converts window positions to that size,
 * and captures frames as pixels. Open builds window, renderer and device in turn; on failure it
 * fills `error` and returns null, and the destructor releases whatever was already made. Drawing
 * and input share the logical coordinates, so the window can be resized without either noticing.
 */
#include "engine/backend/sdl/WindowScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

WindowScreen::~WindowScreen() {
    // Each of these depends on the next, so they go in reverse order of creation.
    device_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

std::unique_ptr<WindowScreen> WindowScreen::Open(const std::string &title, int width, int height,
                                                 std::string &error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WindowScreen> screen(new WindowScreen());
    screen->width_ = width;
    screen->height_ = height;
    screen->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!screen->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    screen->renderer_ = SDL_CreateRenderer(screen->window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer with vsync, the software one is tried before giving up.
    if (!screen->renderer_) {
        screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!screen->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before the device exists to make
    // any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(screen->renderer_, width, height);
    screen->device_ = std::make_unique<RenderDevice>(screen->renderer_);
    return screen;
}

// With a logical 540 by 1170 in an output of 1080 by 2540, the scale is 2 and the bars above and
// below are 100 high. A fy of 0.5 then gives (1270 - 100) / 2 = 585, the middle. Points on the
// bars fall outside the logical range: a fy of 0 gives -50.
Vec2 WindowScreen::LogicalFromWindowFraction(float fx, float fy) const {
    int output_w = 0, output_h = 0;
    SDL_GetRendererOutputSize(renderer_, &output_w, &output_h);
    // The letterboxed viewport: the logical size scaled uniformly and centred in the output.
    float scale =
        std::min(static_cast<float>(output_w) / width_, static_cast<float>(output_h) / height_);
    float view_w = width_ * scale;
    float view_h = height_ * scale;
    float off_x = (output_w - view_w) / 2;
    float off_y = (output_h - view_h) / 2;
    return {(fx * output_w - off_x) / scale, (fy * output_h - off_y) / scale};
}

Vec2 WindowScreen::LogicalFromWindow(int x, int y) const {
    float logical_x = 0, logical_y = 0;
    SDL_RenderWindowToLogical(renderer_, x, y, &logical_x, &logical_y);
    return {logical_x, logical_y};
}

// Draws into a texture of the logical size, so the result does not depend on the window's size. If
// no such target can be had, it draws to the current target instead; `draw` runs exactly once
// either way.
Texture WindowScreen::CaptureScreen(const std::function<void()> &draw) {
    SDL_Texture *target = nullptr;
    if (SDL_RenderTargetSupported(renderer_)) {
        target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   width_, height_);
    }
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        if (target) {
            SDL_DestroyTexture(target);
        }
        draw();
        return device_->ReadPixels();
    }
    draw();
    // Read while the texture is still the render target; after the reset the pixels would come
    // from the window.
    Texture pixels = device_->ReadPixels();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    return pixels;
}

void WindowScreen::SetIcon(const Texture &icon) {
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() < static_cast<size_t>(icon.width) * icon.height * 4) {
        return;
    }
    // The surface borrows the icon's pixels without copying, with rows of width * 4 bytes.
    // SDL_SetWindowIcon makes its own copy, so the surface can be freed at once.
    SDL_Surface *surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t *>(icon.rgba.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}

// OffscreenScreen: a screen with no window: an RGBA surface drawn by SDL's software renderer,
// for headless runs and screenshots. Needs no display and no video subsystem.
// Thread: main thread only.
#pragma once

#include "engine/render/RenderDevice.h"

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

class OffscreenScreen {
public:
    OffscreenScreen(int width, int height);
    ~OffscreenScreen();
    OffscreenScreen(const OffscreenScreen &) = delete;
    OffscreenScreen &operator=(const OffscreenScreen &) = delete;

    // False when the surface or renderer could not be made (out of memory).
    bool IsValid() const { return device_ != nullptr; }
    RenderDevice &Device() { return *device_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    SDL_Surface *surface_ = nullptr;
    SDL_Renderer *renderer_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
};

// Writes RGBA pixels as a PNG file (atomically: a temporary file renamed into place).
// Returns false, with the reason in `error`, when it cannot.
bool SavePng(const Texture &pixels, const std::string &path, std::string &error);

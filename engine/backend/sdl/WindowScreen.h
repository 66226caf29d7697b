// WindowScreen: the game's window: resizable, portrait by default, high-DPI, an SDL_Renderer with
// vsync (software when no accelerated one exists). The game draws at a fixed logical size that is
// scaled to the window with letterboxing; LogicalFromWindow maps window pixels back to it.
// Thread: main thread only; SDL's video subsystem must be initialised (Open does it).
#pragma once

#include "engine/render/RenderDevice.h"
#include "engine/scene/Math.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

class WindowScreen {
public:
    ~WindowScreen();

    // Opens a window of `width` x `height` logical pixels; nullptr (with the reason in `error`)
    // when there is no display.
    static std::unique_ptr<WindowScreen> Open(const std::string &title, int width, int height,
                                              std::string &error);

    RenderDevice &Device() { return *device_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Maps a point given as fractions 0..1 of the window (touch events) to logical pixels.
    Vec2 LogicalFromWindowFraction(float fx, float fy) const;
    // Maps a point in window coordinates (mouse events, SDL_GetMouseState) to logical pixels.
    Vec2 LogicalFromWindow(int x, int y) const;
    // Runs `draw` into an offscreen target of the logical size and returns its pixels, so a
    // screenshot has the screen's size whatever the window's. Falls back to reading the window
    // when the renderer has no render targets.
    Texture CaptureScreen(const std::function<void()> &draw);
    // The window's icon, from RGBA pixels (ignored when empty).
    void SetIcon(const Texture &icon);

private:
    WindowScreen() = default;
    int width_ = 0;
    int height_ = 0;
    SDL_Window *window_ = nullptr;
    SDL_Renderer *renderer_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
};

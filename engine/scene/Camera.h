// Camera: maps world units (canvas units, y up) to screen pixels (y down, origin top left).
// The view is 1080 world units wide whatever the screen, with its bottom-left corner at world
// (0, 0); the visible height follows the screen's aspect ratio.
// Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"

class Camera {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;

    void SetScreenSize(int width_px, int height_px) {
        screen_width_ = width_px > 0 ? width_px : 1;
        screen_height_ = height_px > 0 ? height_px : 1;
    }
    int ScreenWidth() const { return screen_width_; }
    int ScreenHeight() const { return screen_height_; }
    // World units per screen pixel.
    float UnitsPerPixel() const { return REFERENCE_WIDTH / static_cast<float>(screen_width_); }
    // Height of the visible world in units.
    float WorldHeight() const { return static_cast<float>(screen_height_) * UnitsPerPixel(); }

    Vec2 ScreenToWorld(Vec2 screen) const {
        float k = UnitsPerPixel();
        return {screen.x * k, (static_cast<float>(screen_height_) - screen.y) * k};
    }
    Vec2 WorldToScreen(Vec2 world) const {
        float k = UnitsPerPixel();
        return {world.x / k, static_cast<float>(screen_height_) - world.y / k};
    }
    // A world rectangle as a screen rectangle {x, y, w, h} with y measured down from the top.
    Rect WorldToScreenRect(const Rect &world) const {
        Vec2 top_left = WorldToScreen({world.x, world.YMax()});
        float k = UnitsPerPixel();
        return {top_left.x, top_left.y, world.width / k, world.height / k};
    }

private:
    int screen_width_ = 540;
    int screen_height_ = 1170;
};

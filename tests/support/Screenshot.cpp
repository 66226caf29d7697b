/*
 * Renders one frame into an offscreen screen that lives only for the call, then looks up single
 * pixels in the resulting RGBA bytes.
 */
#include "tests/support/Screenshot.h"

#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cstdint>

Texture TakeScreenshot(Engine &engine) {
    const Camera &camera = engine.MainCamera();
    OffscreenScreen screen(camera.ScreenWidth(), camera.ScreenHeight());
    SceneRenderer renderer(engine, screen.Device());
    renderer.Render();
    return screen.Device().ReadPixels();
}

Color ScreenPixel(const Texture &shot, Vec2 screen) {
    // The fraction is cut off before clamping: in a shot 540 pixels wide, x = 539.7 and x = 600
    // both read column 539. The shot must be at least one pixel in each direction.
    int x = std::clamp(static_cast<int>(screen.x), 0, shot.width - 1);
    int y = std::clamp(static_cast<int>(screen.y), 0, shot.height - 1);
    const std::uint8_t *px = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
    return {static_cast<float>(px[0]), static_cast<float>(px[1]), static_cast<float>(px[2]),
            static_cast<float>(px[3])};
}

/*
 * Gives an engine one Device that forwards vibration and link opening to replaceable
 * implementations and reads the screen size from the engine's main camera. Headless
 * implementations are installed at construction, so both pointers are usable before a backend sets
 * its own. The safe area is stored as given and clipped on each read, so it follows later changes
 * of the screen size.
 */
#include "engine/device/Device.h"

#include "engine/device/HeadlessUrlOpener.h"
#include "engine/device/HeadlessVibration.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>

Device::Device(Engine &engine)
    : engine_(engine), vibration_(std::make_shared<HeadlessVibration>()),
      url_opener_(std::make_shared<HeadlessUrlOpener>()) {}

Device &Device::Of(Engine &engine) {
    if (auto *device = engine.FindService<Device>()) {
        return *device;
    }
    // The reference is taken before the move, because the moved-from pointer is empty afterwards.
    auto device = std::make_shared<Device>(engine);
    Device &ref = *device;
    engine.SetService<Device>(std::move(device));
    return ref;
}

// Null is ignored, which keeps the pointer that GetVibration dereferences valid.
void Device::SetVibration(std::shared_ptr<Vibration> vibration) {
    if (vibration) {
        vibration_ = std::move(vibration);
    }
}

void Device::SetUrlOpener(std::shared_ptr<UrlOpener> opener) {
    if (opener) {
        url_opener_ = std::move(opener);
    }
}

bool Device::OpenURL(const std::string &url) {
    if (!UrlOpener::IsAllowed(url)) {
        Log::Error("OpenURL: refused a link that is not a web or store page: \"" + url + "\"");
        return false;
    }
    return url_opener_->Open(url);
}

void Device::Quit() {
    engine_.RequestQuit();
}

int Device::ScreenWidth() const {
    return engine_.MainCamera().ScreenWidth();
}

int Device::ScreenHeight() const {
    return engine_.MainCamera().ScreenHeight();
}

Rect Device::SafeArea() const {
    float w = static_cast<float>(ScreenWidth());
    float h = static_cast<float>(ScreenHeight());
    if (!safe_area_) {
        return {0, 0, w, h};
    }
    // The far edges are clamped from x0 and y0 upwards, so an area lying wholly off the screen
    // gets a zero size, not a negative one.
    float x0 = std::clamp(safe_area_->x, 0.0f, w);
    float y0 = std::clamp(safe_area_->y, 0.0f, h);
    float x1 = std::clamp(safe_area_->XMax(), x0, w);
    float y1 = std::clamp(safe_area_->YMax(), y0, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// On a screen 1920 high with a notch of 100 and a home bar of 50, the area ends at 1870 from the
// top, so y becomes 50.
Rect Device::SafeAreaFromBottom() const {
    Rect area = SafeArea();
    return {area.x, static_cast<float>(ScreenHeight()) - area.YMax(), area.width, area.height};
}

void Device::SimulateNotch(int top_px, int bottom_px) {
    float top = static_cast<float>(std::max(top_px, 0));
    float bottom = static_cast<float>(std::max(bottom_px, 0));
    float h = static_cast<float>(ScreenHeight());
    safe_area_ = Rect{0, top, static_cast<float>(ScreenWidth()), std::max(h - top - bottom, 0.0f)};
}

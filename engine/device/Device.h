// Device: the phone's services for one engine: vibration, opening links, quitting, the screen's
// size and its safe area (the part not covered by a notch or rounded corners). Device::Of(engine)
// is the access point; it starts with headless vibration and link opener, which the SDL backend
// replaces. The safe area is in screen pixels, origin top left, and defaults to the whole screen;
// desktop runs can simulate a notch.
// Thread: main thread only.
#pragma once

#include "engine/device/UrlOpener.h"
#include "engine/device/Vibration.h"
#include "engine/scene/Math.h"

#include <memory>
#include <optional>
#include <string>

class Engine;

class Device {
public:
    explicit Device(Engine &engine);

    // The engine's device services (made on first use).
    static Device &Of(Engine &engine);

    Vibration &GetVibration() { return *vibration_; }
    void SetVibration(std::shared_ptr<Vibration> vibration);
    UrlOpener &GetUrlOpener() { return *url_opener_; }
    void SetUrlOpener(std::shared_ptr<UrlOpener> opener);

    // Opens a web or store link (see UrlOpener::IsAllowed); a refused link is logged and gives
    // false.
    bool OpenURL(const std::string &url);
    // Ends the app after the current frame.
    void Quit();

    int ScreenWidth() const;
    int ScreenHeight() const;
    // The safe rectangle in screen pixels, origin top left, clipped to the screen.
    Rect SafeArea() const;
    // The same rectangle with y measured up from the bottom edge, as UI anchors expect.
    Rect SafeAreaFromBottom() const;
    // A fixed safe rectangle (pixels, origin top left), e.g. from --safe-area; nullopt: the screen.
    void SetSafeArea(std::optional<Rect> area) { safe_area_ = area; }
    // A notch of `top_px` and a home bar of `bottom_px`, on the screen as it is sized now.
    void SimulateNotch(int top_px, int bottom_px);

private:
    Engine &engine_;
    std::shared_ptr<Vibration> vibration_;
    std::shared_ptr<UrlOpener> url_opener_;
    std::optional<Rect> safe_area_;
};

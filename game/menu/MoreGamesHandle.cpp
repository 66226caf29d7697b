/*
 * Both logo taps go through ReportAndOpen, which sends the logo's code to the event hub and then
 * asks the device to open the given address.
 */
#include "game/menu/MoreGamesHandle.h"

#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameEvents.h"

namespace {
constexpr int BORRIK_LOGO_CODE = 5;
constexpr int TESSALY_LOGO_CODE = 9;
} // namespace

void MoreGamesHandle::ClickOnBorrik(const std::string &url) {
    ReportAndOpen(BORRIK_LOGO_CODE, url);
}

void MoreGamesHandle::ClickOnTessaly(const std::string &url) {
    ReportAndOpen(TESSALY_LOGO_CODE, url);
}

void MoreGamesHandle::ReportAndOpen(int code, const std::string &url) {
    // Without a hub the report is skipped, but the address is still passed on.
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->FireBaseMainScreenEvents(code);
    }
    // The device refuses anything but web and store links.
    Device::Of(Owner()->GetEngine()).OpenURL(url);
}

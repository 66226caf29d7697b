// Device services of an engine: vibration calls are recorded, links are checked before they
// reach the system, quit reaches the frame loop, and the safe area follows the screen.
#include "engine/device/Device.h"
#include "engine/device/HeadlessUrlOpener.h"
#include "engine/device/HeadlessVibration.h"
#include "tests/support/EngineTest.h"

#include <memory>

namespace {

// Each test reaches the Device through its own engine, so services replaced in one test are
// replaced on that engine's Device.
class DeviceTest : public EngineTest {
protected:
    Device &device() { return Device::Of(engine); }
};

TEST_F(DeviceTest, OneDevicePerEngineWithHeadlessServices) {
    EXPECT_EQ(&Device::Of(engine), &device());
    // The cast is to a reference, so it throws std::bad_cast and fails the test if the default
    // service is not the headless one.
    auto &vibration = dynamic_cast<HeadlessVibration &>(device().GetVibration());
    vibration.Initialise();
    vibration.Peek();
    vibration.Peek();
    vibration.Nope();
    vibration.Cancel();
    vibration.Vibrate(30);
    EXPECT_EQ(vibration.Count("Peek"), 2);
    EXPECT_EQ(vibration.Count("Nope"), 1);
    EXPECT_EQ(vibration.Calls(), (std::vector<std::string>{"Initialise", "Peek", "Peek", "Nope",
                                                           "Cancel", "Vibrate 30"}));

    // A backend replaces a service; null keeps the one in place.
    auto replacement = std::make_shared<HeadlessVibration>();
    // The test keeps its own shared_ptr to the replacement so it can read the count afterwards.
    // The count of 1 shows that the null passed next did not displace it.
    device().SetVibration(replacement);
    device().SetVibration(nullptr);
    device().GetVibration().Peek();
    EXPECT_EQ(replacement->Count("Peek"), 1);
}

TEST_F(DeviceTest, OnlyWebAndStoreLinksAreOpened) {
    auto opener = std::make_shared<HeadlessUrlOpener>();
    device().SetUrlOpener(opener);
    struct Case {
        const char *url;
        bool opened;
    };
    // Five links pass and eight are refused. The accepted ones show that the scheme's case does
    // not matter; the refused ones cover other schemes, a space or line break inside, missing
    // slashes, a missing host and a missing scheme.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.example.game", true},
        {"http://example.com/", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://apps.example.com/app/id123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n; rm -rf ~", false},
        {"https:example.com", false},
        {"https://", false},
        {"", false},
        {"example.com", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(device().OpenURL(c.url), c.opened) << c.url;
        // OpenURL's result alone is not enough: the opener must have received exactly this link
        // when it was accepted, and must not have received it when it was refused.
        EXPECT_EQ(opener->LastUrl() == c.url, c.opened) << c.url;
    }
    // The totals catch a link opened twice or a refusal that is not logged once each.
    EXPECT_EQ(opener->Opened().size(), 5u);
    EXPECT_EQ(CountLogLinesContaining("OpenURL: refused"), 8);
}

TEST_F(DeviceTest, QuitAsksTheEngineToStop) {
    EXPECT_FALSE(engine.QuitRequested());
    device().Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(DeviceTest, SafeAreaIsTheScreenUnlessANotchIsSimulated) {
    engine.MainCamera().SetScreenSize(1080, 2340);
    EXPECT_EQ(device().ScreenWidth(), 1080);
    EXPECT_EQ(device().ScreenHeight(), 2340);
    EXPECT_EQ(device().SafeArea(), (Rect{0, 0, 1080, 2340}));

    // The notch takes 100 off the top and 40 off the bottom, leaving 2340 - 140 = 2200. The height
    // is the same in both answers; only y differs, 100 counted from the top edge and 40 from the
    // bottom.
    device().SimulateNotch(100, 40);
    EXPECT_EQ(device().SafeArea(), (Rect{0, 100, 1080, 2200}));
    EXPECT_EQ(device().SafeAreaFromBottom(), (Rect{0, 40, 1080, 2200}));

    // A fixed area larger than the screen is clipped to it.
    device().SetSafeArea(Rect{-10, 50, 2000, 100});
    // The left edge moves from -10 to 0 and the width is cut to the screen's 1080. The vertical
    // part already fits, so 50 and 100 stay.
    EXPECT_EQ(device().SafeArea(), (Rect{0, 50, 1080, 100}));
    // Clearing the fixed area brings back the whole screen, without the notch simulated earlier,
    // and follows the new size.
    device().SetSafeArea(std::nullopt);
    engine.MainCamera().SetScreenSize(540, 1170);
    EXPECT_EQ(device().SafeArea(), (Rect{0, 0, 540, 1170}));
}

} // namespace

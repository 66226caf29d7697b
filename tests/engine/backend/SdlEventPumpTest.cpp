// The window's event loop: real SDL events, pushed into SDL's queue of a window on the dummy video
// driver, become the engine's touches and pauses: finger slots, the mouse as finger 0, ctrl+wheel
// as a pinch, the app's trips to the background, and the window's close.
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/WindowScreen.h"
#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 800;

class SdlEventPumpTest : public EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = WindowScreen::Open("test", WIDTH, HEIGHT, error);
        if (!window) {
            GTEST_SKIP() << "no SDL window on the dummy driver: " << error;
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pump = std::make_unique<SdlEventPump>(engine, *window);
        pump->on_app_paused = [this](bool paused) { pauses.push_back(paused); };
    }
    void TearDown() override {
        pump.reset();
        window.reset();
        SdlEventPump::Shutdown();
    }

    static void PushFinger(Uint32 type, SDL_FingerID finger, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        SDL_PushEvent(&e);
    }
    static void PushMouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    static void PushType(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    // Pumps the queue and runs the frame that applies it; false once the window was closed.
    bool PumpFrame() {
        bool open = pump->Pump();
        RunFrames(1);
        return open;
    }
    const Input &In() { return Input::Of(engine); }

    std::unique_ptr<WindowScreen> window;
    std::unique_ptr<SdlEventPump> pump;
    std::vector<bool> pauses;
};

TEST_F(SdlEventPumpTest, FingersTakeTheLowestFreeSlotWhileDown) {
    PushFinger(SDL_FINGERDOWN, 7000000000LL, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 42, 0.75f, 0.25f);
    ASSERT_TRUE(PumpFrame());
    ASSERT_TRUE(In().IsFingerDown(0));
    ASSERT_TRUE(In().IsFingerDown(1));
    EXPECT_FLOAT_EQ(In().FindTouch(0)->position.x, 0.25f * WIDTH);
    EXPECT_FLOAT_EQ(In().FindTouch(1)->position.x, 0.75f * WIDTH);

    // The first finger lifts; a new one takes its slot, the second keeps its own.
    PushFinger(SDL_FINGERUP, 7000000000LL, 0.25f, 0.5f);
    PumpFrame();
    EXPECT_FALSE(In().IsFingerDown(0));
    PushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    PushFinger(SDL_FINGERMOTION, 42, 0.5f, 0.75f);
    PumpFrame();
    EXPECT_TRUE(In().IsFingerDown(0));
    EXPECT_FLOAT_EQ(In().FindTouch(1)->position.y, 0.75f * HEIGHT);

    // A finger never seen going down is ignored.
    PushFinger(SDL_FINGERMOTION, 99, 0.1f, 0.1f);
    PushFinger(SDL_FINGERUP, 99, 0.1f, 0.1f);
    PumpFrame();
    EXPECT_EQ(In().Touches().size(), 2u);
}

TEST_F(SdlEventPumpTest, AnEleventhFingerIsIgnored) {
    for (int finger = 0; finger < SdlEventPump::MAX_FINGERS + 1; ++finger) {
        PushFinger(SDL_FINGERDOWN, 100 + finger, 0.05f * static_cast<float>(finger + 1), 0.5f);
    }
    PumpFrame();
    EXPECT_EQ(In().Touches().size(), static_cast<size_t>(SdlEventPump::MAX_FINGERS));
}

TEST_F(SdlEventPumpTest, TheMouseIsFingerZeroWhileItsLeftButtonIsHeld) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    PumpFrame();
    ASSERT_TRUE(In().IsFingerDown(0));
    PushMouseButton(SDL_MOUSEBUTTONUP, 110, 210);
    PumpFrame();
    EXPECT_FALSE(In().IsFingerDown(0));

    // Mouse events SDL makes from touches are not counted twice.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    PumpFrame();
    PumpFrame();
    EXPECT_TRUE(In().Touches().empty());
}

TEST_F(SdlEventPumpTest, CtrlWheelIsAPinchAndAPlainWheelNothing) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    PumpFrame();
    EXPECT_FALSE(Input::Of(engine).HasPendingInjection());

    SDL_SetModState(KMOD_LCTRL);
    SDL_PushEvent(&wheel);
    pump->Pump();
    SDL_SetModState(KMOD_NONE);
    EXPECT_TRUE(Input::Of(engine).HasPendingInjection());
    RunFrames(1);
    EXPECT_EQ(In().Touches().size(), 2u);
}

TEST_F(SdlEventPumpTest, BackgroundTripsAreReportedAndClosingEndsThePump) {
    PushType(SDL_APP_WILLENTERBACKGROUND);
    PushType(SDL_APP_DIDENTERFOREGROUND);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(PumpFrame());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));

    // A restore counts as coming back only while the app is paused.
    engine.SetAppPaused(true);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PumpFrame();
    engine.SetAppPaused(false);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PumpFrame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));

    PushType(SDL_QUIT);
    EXPECT_FALSE(PumpFrame());
}

} // namespace

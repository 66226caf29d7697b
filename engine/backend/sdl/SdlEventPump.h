// SdlEventPump: the window's event loop. Once a frame it drains SDL's event queue and turns each
// event into the engine's input and life-cycle calls, so the game never sees SDL:
//   - touches: a finger (any 64-bit id) takes the lowest free finger id 0..9 while it is down;
//     an eleventh finger, or one never seen going down, is ignored;
//   - the mouse is finger 0 while its left button is held (mouse events made from touches are
//     skipped, the touch itself is already counted);
//   - ctrl + wheel is a short pinch around the pointer, wider for wheel up;
//   - the app going to the background (app event, window minimised) and coming back (app
//     event, window restored) are reported through `on_app_paused`;
//   - closing the window is reported by Pump's result.
// A mobile backend replaces this folder, not the game's App.
// Thread: main thread only.
#pragma once

#include <functional>

class Engine;
class WindowScreen;

class SdlEventPump {
public:
    static constexpr int MAX_FINGERS = 10;

    SdlEventPump(Engine &engine, const WindowScreen &window);

    // Called with true when the app goes to the background and false when it comes back.
    std::function<void(bool paused)> on_app_paused;

    // Drains the queue; false once the window was closed.
    bool Pump();

    // Shuts SDL down; call after every window, sound and haptic device is closed.
    static void Shutdown();

private:
    // The finger id 0..9 an SDL finger holds, taking a free one for a finger going down;
    // -1 when there is none.
    int SlotOf(long long sdl_finger, bool going_down);

    Engine &engine_;
    const WindowScreen &window_;
    struct FingerSlot {
        bool used = false;
        long long id = 0;
    };
    FingerSlot finger_slots_[MAX_FINGERS];
};

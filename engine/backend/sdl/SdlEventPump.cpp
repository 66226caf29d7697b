/*
 * Turns queued SDL events into touches, pinches and pause reports for the engine. Pump empties the
 * queue on each call; finger events go through SlotOf, which maps SDL's finger ids to small slot
 * numbers. The slots are kept between calls because a touch usually lasts many frames, and a slot
 * is freed only when its finger goes up.
 */
#include "engine/backend/sdl/SdlEventPump.h"

#include "engine/backend/sdl/WindowScreen.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

#include <SDL.h>

namespace {
// A wheel notch widens (up) or narrows (down) the two fingers' distance by this much.
constexpr float WHEEL_PINCH_PX = 40;
// The pinch starts at this distance: one notch up ends at 240, two notches down at 120.
constexpr float WHEEL_PINCH_BASE_PX = 200;
constexpr double WHEEL_PINCH_SECONDS = 0.1;
// The pinch's own finger ids, clear of the mouse (0) and of the first real fingers.
constexpr int WHEEL_PINCH_FINGERS[2] = {8, 9};
} // namespace

SdlEventPump::SdlEventPump(Engine &engine, const WindowScreen &window)
    : engine_(engine), window_(window) {}

void SdlEventPump::Shutdown() {
    SDL_Quit();
}

// Known fingers are looked up first, so a repeated down event keeps its slot. With A in 0 and B in
// 1, lifting A frees 0 for the next finger while B stays in 1.
int SdlEventPump::SlotOf(long long sdl_finger, bool going_down) {
    for (int i = 0; i < MAX_FINGERS; ++i) {
        if (finger_slots_[i].used && finger_slots_[i].id == sdl_finger) {
            return i;
        }
    }
    if (!going_down) {
        return -1;
    }
    for (int i = 0; i < MAX_FINGERS; ++i) {
        if (!finger_slots_[i].used) {
            finger_slots_[i] = {true, sdl_finger};
            return i;
        }
    }
    return -1;
}

bool SdlEventPump::Pump() {
    Input &input = Input::Of(engine_);
    auto report_pause = [this](bool paused) {
        if (on_app_paused) {
            on_app_paused(paused);
        }
    };
    // A quit event only clears this flag; the events queued behind it are still handled before
    // Pump returns.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            report_pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            report_pause(false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                report_pause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && engine_.IsAppPaused()) {
                report_pause(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends mouse events made from touches; taking them too would press finger 0
            // a second time.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                // With a logical size set on the renderer, SDL has already scaled the positions in
                // mouse button and motion events, so they are passed on unchanged.
                input.InjectTouchDown(0, static_cast<float>(e.button.x),
                                      static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, as a hovering mouse has no finger
            // down.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
                input.InjectTouchMove(0, static_cast<float>(e.motion.x),
                                      static_cast<float>(e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                input.InjectTouchUp(0, static_cast<float>(e.button.x),
                                    static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            if ((SDL_GetModState() & KMOD_CTRL) && e.wheel.y != 0) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // SDL_GetMouseState gives window coordinates, unlike the mouse events, so the
                // pointer needs converting here.
                Vec2 p = window_.LogicalFromWindow(x, y);
                float to = WHEEL_PINCH_BASE_PX + WHEEL_PINCH_PX * static_cast<float>(e.wheel.y);
                input.InjectPinch(p.x, p.y, WHEEL_PINCH_BASE_PX, to, WHEEL_PINCH_SECONDS,
                                  WHEEL_PINCH_FINGERS[0], WHEEL_PINCH_FINGERS[1]);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = SlotOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) {
                break;
            }
            Vec2 p = window_.LogicalFromWindowFraction(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                input.InjectTouchDown(slot, p.x, p.y);
            } else if (e.type == SDL_FINGERMOTION) {
                input.InjectTouchMove(slot, p.x, p.y);
            } else {
                input.InjectTouchUp(slot, p.x, p.y);
                // Freed after the touch-up is injected, so the next finger down can take this
                // number.
                finger_slots_[slot] = {};
            }
            break;
        }
        default:
            break;
        }
    }
    return open;
}

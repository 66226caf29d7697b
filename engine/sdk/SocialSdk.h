// SocialSdk: the stand-in for the social platform SDK, used at start-up only: is-initialised, Init
// with an init-complete callback and a hide callback, and the app-activation call. Init completes
// on the next frame. ReportHide/ReportShow play the SDK covering and uncovering the game: they
// call the hide callback with false (hidden) and true (shown); the game's callback sets the time
// scale. Thread: main thread only (callbacks arrive on it). One per engine (SocialSdk::Of).
#pragma once

#include <functional>
#include <memory>

class Engine;

class SocialSdk : public std::enable_shared_from_this<SocialSdk> {
public:
    using HideCallback = std::function<void(bool is_game_shown)>;

    static SocialSdk &Of(Engine &engine);

    bool IsInitialized() const { return initialized_; }
    // Starts initialisation; `on_init_complete` runs at the start of the next frame.
    void Init(std::function<void()> on_init_complete, HideCallback on_hide);
    void ActivateApp() { ++activations_; }
    int ActivationCount() const { return activations_; }

    // The SDK's view covers the game / goes away (needs Init's hide callback).
    void ReportHide();
    void ReportShow();

    // Makes Init complete without initialising (tests, automation).
    void SimulateInitFailure(bool fail) { fail_init_ = fail; }

private:
    bool initialized_ = false;
    bool fail_init_ = false;
    int activations_ = 0;
    HideCallback on_hide_;
};

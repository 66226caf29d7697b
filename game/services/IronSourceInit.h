// IronSourceInit: the one object that drives the ad SDK. It survives scene loads (a later copy
// destroys its own object), starts the SDK on its first frame with the application key (a build
// setting), forwards app pauses, logs the SDK's seven interstitial callbacks, and runs the two
// ad timers in real time, so they go on while the game's clock is paused: 60 s after a win, 120 s
// after a loss. The scene binds its hidden "LoadAD" and "ShowAD" buttons to LoadInterstitialAd
// and ShowInterstitialAd. Thread: main thread (the SDK calls back there).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sdk/InterstitialListener.h"

class InterstitialAds;

class IronSourceInit : public Behaviour, public InterstitialListener {
public:
    static constexpr const char *APP_KEY = GLIMMERFOLD_AD_APP_KEY;
    static constexpr const char *LOG_PREFIX = "IronSourceInit: ";
    static constexpr double WIN_AD_SECONDS = 60.0;
    static constexpr double LOSE_AD_SECONDS = 120.0;

    static inline Ref<IronSourceInit> ironSourceInit_instance;

    // The SDK is still to be started (on the first frame).
    bool firstTime = true;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;

    void LoadInterstitialAd();
    void ShowInterstitialAd();
    // Handlers of OnWinTimer and OnLoseTimer; several timers may run at once.
    void StartWinTimer();
    void StartLoseTimer();
    Routine WinAdShowTimer();
    Routine LoseAdShowTimer();

    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const AdError &error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const AdError &error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();

    // InterstitialListener: the SDK's callbacks, each handed to its handler above.
    void OnInterstitialAdReady() override { InterstitialAdReadyEvent(); }
    void OnInterstitialAdLoadFailed(const AdError &e) override { InterstitialAdLoadFailedEvent(e); }
    void OnInterstitialAdShowSucceeded() override { InterstitialAdShowSucceededEvent(); }
    void OnInterstitialAdShowFailed(const AdError &e) override { InterstitialAdShowFailedEvent(e); }
    void OnInterstitialAdClicked() override { InterstitialAdClickedEvent(); }
    void OnInterstitialAdOpened() override { InterstitialAdOpenedEvent(); }
    void OnInterstitialAdClosed() override { InterstitialAdClosedEvent(); }

private:
    InterstitialAds &Sdk() const;
    bool is_instance_ = false;
};

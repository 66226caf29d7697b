/*
 * Connects ad callbacks and win or loss events to flags in GameManagerData. Timers raise show_ad
 * when their wait ends, OnUpdate lets a win call off a pending loss, and some callbacks ask for
 * the black cover to close. The claim made in OnCreate decides whether the object takes part, so
 * it must precede OnEnable and OnStart.
 */
#include "game/services/IronSourceInit.h"

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/sdk/InterstitialAds.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"

#include <string>

namespace {

void AdLog(const std::string &text) {
    Log::Debug(IronSourceInit::LOG_PREFIX + text);
}

} // namespace

InterstitialAds &IronSourceInit::Sdk() const {
    return InterstitialAds::Of(Owner()->GetEngine());
}

void IronSourceInit::OnCreate() {
    is_instance_ = ClaimSingleInstance(ironSourceInit_instance);
}

void IronSourceInit::OnStart() {
    if (!is_instance_ || !firstTime) {
        return;
    }
    // Cleared first, so the SDK is started at most once by this object.
    firstTime = false;
    Sdk().ValidateIntegration();
    Sdk().Init(APP_KEY);
}

void IronSourceInit::OnEnable() {
    // A duplicate that is about to go must neither hear the SDK nor run timers.
    if (!is_instance_) {
        return;
    }
    Sdk().AddListener(this);
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnWinTimer.Add(this, &IronSourceInit::StartWinTimer);
        hub->OnLoseTimer.Add(this, &IronSourceInit::StartLoseTimer);
    }
}

void IronSourceInit::OnDisable() {
    if (!is_instance_) {
        return;
    }
    // Mirrors OnEnable; listener and handlers must both be removed, or they would still be called
    // on a disabled object.
    Sdk().RemoveListener(this);
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnWinTimer.Remove(this, &IronSourceInit::StartWinTimer);
        hub->OnLoseTimer.Remove(this, &IronSourceInit::StartLoseTimer);
    }
}

void IronSourceInit::OnAppPause(bool paused) {
    AdLog(std::string("OnApplicationPause = ") + (paused ? "True" : "False"));
    Sdk().OnApplicationPause(paused);
}

void IronSourceInit::OnUpdate() {
    // A win cancels the ad a running lose timer would allow and lets this win request a load.
    if (GameManagerData::win_ad) {
        // Consumed at once, so one win is handled in one frame only.
        GameManagerData::win_ad = false;
        if (GameManagerData::lose_timer) {
            GameManagerData::lose_ad = false;
            GameManagerData::ad_timer = false;
        }
    }
}

void IronSourceInit::StartWinTimer() {
    StartRoutine(WinAdShowTimer());
}

void IronSourceInit::StartLoseTimer() {
    StartRoutine(LoseAdShowTimer());
}

Routine IronSourceInit::WinAdShowTimer() {
    GameManagerData::show_ad = false;
    GameManagerData::ad_timer = true;
    // show_ad stays false during the wait unless another timer sets it.
    co_await WaitRealSeconds(WIN_AD_SECONDS);
    GameManagerData::test = false;
    GameManagerData::show_ad = true;
}

Routine IronSourceInit::LoseAdShowTimer() {
    GameManagerData::lose_timer = true;
    GameManagerData::show_ad = false;
    GameManagerData::ad_timer = true;
    GameManagerData::lose_ad = true;
    co_await WaitRealSeconds(LOSE_AD_SECONDS);
    GameManagerData::lose_timer = false;
    // lose_ad is read again because a win may have cleared it meanwhile. Loss at 0 s, win timer
    // from 50 s: the win timer sets show_ad at 110 s, and at 120 s this one only clears
    // lose_timer.
    if (GameManagerData::lose_ad) {
        GameManagerData::show_ad = true;
    }
}

void IronSourceInit::LoadInterstitialAd() {
    Sdk().LoadInterstitial();
}

void IronSourceInit::ShowInterstitialAd() {
    // Nothing is queued: if no ad is ready, the call just logs, so a load must have finished
    // beforehand.
    if (Sdk().IsInterstitialReady()) {
        Sdk().ShowInterstitial();
    } else {
        AdLog("ShowInterstitialAd: the interstitial is not ready");
    }
}

void IronSourceInit::InterstitialAdReadyEvent() {
    AdLog("I got InterstitialAdReadyEvent");
}

void IronSourceInit::InterstitialAdLoadFailedEvent(const AdError &error) {
    // Only logged, as a failed load has put no ad on screen.
    AdLog("I got InterstitialAdLoadFailedEvent, code: " + std::to_string(error.code) +
          ", description : " + error.description);
}

void IronSourceInit::InterstitialAdShowSucceededEvent() {
    AdLog("I got InterstitialAdShowSucceededEvent");
}

void IronSourceInit::InterstitialAdShowFailedEvent(const AdError &error) {
    AdLog("I got InterstitialAdShowFailedEvent, code :  " + std::to_string(error.code) +
          ", description : " + error.description);
    // Set whatever loadnext_level says, unlike after a closed ad: no ad appeared, so the cover is
    // asked to go at once.
    GameManagerData::CloseBlackScreen = true;
}

void IronSourceInit::InterstitialAdClickedEvent() {
    AdLog("I got InterstitialAdClickedEvent");
}

void IronSourceInit::InterstitialAdOpenedEvent() {
    AdLog("I got InterstitialAdOpenedEvent");
}

void IronSourceInit::InterstitialAdClosedEvent() {
    AdLog("I got InterstitialAdClosedEvent");
    // Moving on to the next level, the cover stays until that level opens.
    if (!GameManagerData::loadnext_level) {
        GameManagerData::CloseBlackScreen = true;
    }
}

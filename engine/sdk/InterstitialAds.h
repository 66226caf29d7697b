// InterstitialAds: the stand-in for the ad mediation SDK. After Init with a valid application key
// (8 lowercase hexadecimal characters, a build setting of the game) LoadInterstitial "loads" a
// house ad, ready on the next frame; ShowInterstitial puts it up full screen as a canvas above
// every other one ("HouseAd", surviving scene loads): the next of the house ads in turn (logo,
// name, store link) on a "Panel" button (a tap reports a click and opens the store link through
// the device's checked opener), and a "CloseButton" (calls CloseAd) that appears after
// CLOSE_DELAY_SECONDS of real time; both have hit shapes nearest the camera so the game's own
// taps stop at the ad. It stays until CloseAd or the destruction of its objects. Callbacks go to
// the listeners on the main thread at the start of the next frame, in the order the events
// happened. Thread: main thread only. One per engine (InterstitialAds::Of).
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdk/InterstitialListener.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;

// What a house ad shows: one of the maker's other games.
struct HouseAd {
    std::string name;
    Picture logo;
    std::string store_url;
};

class InterstitialAds : public std::enable_shared_from_this<InterstitialAds> {
public:
    static constexpr int ERROR_NOT_INITIALISED = 508;
    static constexpr int ERROR_NO_FILL = 509;
    // Depth of the ad's objects: nearer the camera than anything of the game.
    static constexpr float AD_Z = -1000.0f;
    // Canvas order of the ad: above every canvas of the game.
    static constexpr int AD_SORT_ORDER = 30000;
    // Real seconds before the close button appears.
    static constexpr double CLOSE_DELAY_SECONDS = 2.0;

    explicit InterstitialAds(Engine &engine) : engine_(engine) {}
    static InterstitialAds &Of(Engine &engine);

    // The diagnostic check; logs its verdict and returns it.
    bool ValidateIntegration();
    // Starts the SDK; a malformed key is refused (logged) and leaves it uninitialised.
    bool Init(const std::string &app_key);
    bool IsInitialised() const { return initialised_; }
    static bool IsValidAppKey(const std::string &app_key);
    void OnApplicationPause(bool paused) { app_paused_ = paused; }
    bool IsAppPaused() const { return app_paused_; }

    // Listeners are called in the order added; removing one during a callback is safe.
    void AddListener(InterstitialListener *listener);
    void RemoveListener(InterstitialListener *listener);

    void LoadInterstitial();
    bool IsInterstitialReady() const { return ready_; }
    void ShowInterstitial();
    // What the close button does: takes the ad down and reports it closed.
    void CloseAd();
    // What a tap on the ad's panel does: reports a click.
    void ClickAd();
    bool IsShowing() const { return static_cast<bool>(ad_object_); }
    // The ad's root object while it shows, or nullptr.
    SceneObject *AdObject() const { return ad_object_.Get(); }

    // The games the house ads show, in turn; without any the ad is a plain panel.
    void SetHouseAds(std::vector<HouseAd> ads) { house_ads_ = std::move(ads); }
    // The house ad on screen, or nullptr.
    const HouseAd *ShownHouseAd() const;

    // Makes the following loads fail with "no fill" (tests, automation).
    void SimulateNoFill(bool no_fill) { no_fill_ = no_fill; }

    // Called by the ad's view when its objects are destroyed.
    void OnAdObjectDestroyed();

private:
    void Deliver(std::function<void(InterstitialListener &)> call);
    void Notify(const std::function<void(InterstitialListener &)> &call);
    SceneObject *BuildHouseAd();

    Engine &engine_;
    std::vector<InterstitialListener *> listeners_;
    bool initialised_ = false;
    bool app_paused_ = false;
    bool loading_ = false;
    bool ready_ = false;
    bool no_fill_ = false;
    std::string app_key_;
    Ref<SceneObject> ad_object_;
    std::vector<HouseAd> house_ads_;
    // Index of the next house ad to show; the shown one is the one before it.
    size_t next_house_ad_ = 0;
    const HouseAd *shown_house_ad_ = nullptr;
};

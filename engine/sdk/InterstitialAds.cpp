/*
 * Runs a house ad from load to close: LoadInterstitial sets a ready flag in a posted call,
 * ShowInterstitial spends it and builds the canvas, and CloseAd or the loss of the ad's objects
 * ends it. ad_object_ is the record of whether an ad is up. Posted work holds a weak pointer to
 * the service and does nothing once the service is gone. Init has to succeed before a load, and
 * each show needs a load of its own.
 */
#include "engine/sdk/InterstitialAds.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdk/HouseAdView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

#include <algorithm>

InterstitialAds &InterstitialAds::Of(Engine &engine) {
    if (auto *ads = engine.FindService<InterstitialAds>()) {
        return *ads;
    }
    // Has to be owned by a shared_ptr: without one weak_from_this gives an empty pointer, and the
    // posted callbacks would do nothing.
    auto ads = std::make_shared<InterstitialAds>(engine);
    InterstitialAds &ref = *ads;
    engine.SetService<InterstitialAds>(std::move(ads));
    return ref;
}

bool InterstitialAds::ValidateIntegration() {
    Log::Debug("InterstitialAds: integration valid (house ads, no network)");
    return true;
}

bool InterstitialAds::IsValidAppKey(const std::string &app_key) {
    return app_key.size() == 8 && std::all_of(app_key.begin(), app_key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool InterstitialAds::Init(const std::string &app_key) {
    if (!IsValidAppKey(app_key)) {
        Log::Error("InterstitialAds: Init refused: the application key must be 8 lowercase "
                   "hexadecimal characters");
        // Returns before any state changes, so a key accepted earlier stays in force.
        return false;
    }
    app_key_ = app_key;
    initialised_ = true;
    return true;
}

void InterstitialAds::AddListener(InterstitialListener *listener) {
    // Null and duplicates are ignored, so a listener added twice is still called once per event.
    // The list holds plain pointers and owns nothing: a listener must be removed before it is
    // destroyed.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void InterstitialAds::RemoveListener(InterstitialListener *listener) {
    std::erase(listeners_, listener);
}

// Runs `call` on every listener at the start of the next frame.
void InterstitialAds::Deliver(std::function<void(InterstitialListener &)> call) {
    std::weak_ptr<InterstitialAds> weak = weak_from_this();
    // The list of listeners is read when the job runs, not now, so one added in between also hears
    // of this event.
    MainThreadDispatcher::Instance().Post([weak, call] {
        if (auto self = weak.lock()) {
            self->Notify(call);
        }
    });
}

// Runs `call` on every listener now; listeners removed by an earlier one are skipped.
void InterstitialAds::Notify(const std::function<void(InterstitialListener &)> &call) {
    // Walks a copy, because a callback may add or remove listeners and so invalidate iterators
    // into the live list. A listener added during the round is first called for the next event.
    for (InterstitialListener *listener : std::vector(listeners_)) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
            call(*listener);
        }
    }
}

void InterstitialAds::LoadInterstitial() {
    if (!initialised_) {
        AdError error{ERROR_NOT_INITIALISED, "Interstitial - init not called"};
        Deliver([error](InterstitialListener &l) { l.OnInterstitialAdLoadFailed(error); });
        return;
    }
    // The load under way answers for this call too: two calls before the posted job runs give one
    // callback.
    if (loading_) {
        return;
    }
    loading_ = true;
    std::weak_ptr<InterstitialAds> weak = weak_from_this();
    MainThreadDispatcher::Instance().Post([weak] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // Cleared before the listeners run, so that one of them can start another load from its
        // callback, for instance to retry after a failure.
        self->loading_ = false;
        // A failed load leaves ready_ alone, so an ad loaded earlier can still be shown.
        if (self->no_fill_) {
            AdError error{ERROR_NO_FILL, "Interstitial - no fill"};
            self->Notify([error](InterstitialListener &l) { l.OnInterstitialAdLoadFailed(error); });
            return;
        }
        // Set before the listeners are told, so that one of them can call ShowInterstitial
        // straight from OnInterstitialAdReady.
        self->ready_ = true;
        self->Notify([](InterstitialListener &l) { l.OnInterstitialAdReady(); });
    });
}

void InterstitialAds::ShowInterstitial() {
    if (!ready_ || IsShowing()) {
        // Both refusals carry the same code and differ only in the description. A loaded ad is not
        // lost when the show is refused because another is up, since ready_ is cleared further
        // down.
        AdError error{ERROR_NO_FILL, IsShowing() ? "Interstitial - already showing"
                                                 : "Interstitial - no ads to show"};
        Deliver([error](InterstitialListener &l) { l.OnInterstitialAdShowFailed(error); });
        return;
    }
    ready_ = false;
    ad_object_ = BuildHouseAd()->Self();
    Deliver([](InterstitialListener &l) { l.OnInterstitialAdOpened(); });
    Deliver([](InterstitialListener &l) { l.OnInterstitialAdShowSucceeded(); });
}

namespace {

// A hit shape over the element's rectangle, so that physics rays (the game's taps) stop at the
// ad instead of reaching the game behind it.
void AddBlockingShape(SceneObject &element, float z) {
    auto *rect = element.GetComponent<RectTransform>();
    rect->WorldRect(); // brings the placement up to date
    Rect local = rect->LocalRect();
    auto *shape = element.AddComponent<BoxShape2D>();
    // The element's origin need not be the middle of its rectangle, so the shape is shifted to the
    // centre.
    shape->offset = local.Center();
    shape->size = {local.width, local.height};
    element.local_position.z = z;
}

} // namespace

// The house ad's look, in canvas units (1080 wide).
namespace house_ad {
constexpr Color BACKGROUND{0.08f, 0.08f, 0.12f, 1};
constexpr Color TEXT{1, 1, 1, 1};
constexpr Vec2 LOGO_SIZE{640, 640};
constexpr float LOGO_Y = 220;
constexpr Vec2 NAME_SIZE{1000, 140};
constexpr float NAME_Y = -220;
constexpr float NAME_FONT = 110;
constexpr Vec2 CALL_SIZE{1000, 90};
constexpr float CALL_Y = -360;
constexpr float CALL_FONT = 52;
constexpr const char *CALL = "Tap to get it on the store";
constexpr float CLOSE_SIZE = 120;
constexpr float MARGIN = 10;
} // namespace house_ad

const HouseAd *InterstitialAds::ShownHouseAd() const {
    // shown_house_ad_ keeps its value after an ad closes, so this check is what turns it into
    // nullptr.
    return IsShowing() ? shown_house_ad_ : nullptr;
}

// Builds the panel with the ad's content, then the close button, then the view that times the
// button. The caller must store the result in ad_object_, which until then does not count the ad
// as showing.
SceneObject *InterstitialAds::BuildHouseAd() {
    std::weak_ptr<InterstitialAds> weak = weak_from_this();
    SceneObject *root = ui::MakeCanvas(engine_, "HouseAd", AD_SORT_ORDER);
    engine_.DontDestroyOnLoad(root);

    Button *panel = ui::MakeButton(root, "Panel", ui::Fill());
    panel->Owner()->GetComponent<Image>()->color = house_ad::BACKGROUND;
    // Holds the service weakly; a shared pointer would let the ad's own objects keep the service
    // alive.
    panel->AddListener([weak] {
        if (auto self = weak.lock()) {
            self->ClickAd();
        }
    });
    AddBlockingShape(*panel->Owner(), AD_Z);

    // Stays nullptr when there are no house ads; the panel is then bare and a tap reports a click
    // but opens no link.
    shown_house_ad_ = nullptr;
    if (!house_ads_.empty()) {
        // The remainder keeps the index in range if SetHouseAds has put in a shorter list since
        // the last show: index 2 with two ads picks entry 0 and leaves 1 as the next.
        shown_house_ad_ = &house_ads_[next_house_ad_ % house_ads_.size()];
        next_house_ad_ = (next_house_ad_ + 1) % house_ads_.size();
        SceneObject *face = panel->Owner();
        Image *logo =
            ui::MakeImage(face, "Logo", ui::Centered(house_ad::LOGO_SIZE, {0, house_ad::LOGO_Y}),
                          shown_house_ad_->logo);
        logo->preserve_aspect = true;
        // The logo lies over the panel, and as no raycast target it lets taps through to the
        // panel's button.
        logo->raycast_target = false;
        ui::MakeText(face, "Name", ui::Centered(house_ad::NAME_SIZE, {0, house_ad::NAME_Y}),
                     shown_house_ad_->name, house_ad::NAME_FONT, TextAlignment::Center,
                     house_ad::TEXT)
            ->bold = true;
        ui::MakeText(face, "CallToAction", ui::Centered(house_ad::CALL_SIZE, {0, house_ad::CALL_Y}),
                     house_ad::CALL, house_ad::CALL_FONT, TextAlignment::Center, house_ad::TEXT);
    }

    // The close button sits in the top-right corner, inside a small margin, and appears after
    // the delay (HouseAdView).
    Button *close =
        ui::MakeButton(root, "CloseButton",
                       ui::Anchored({1, 1}, {house_ad::CLOSE_SIZE, house_ad::CLOSE_SIZE},
                                    {-house_ad::MARGIN, -house_ad::MARGIN}),
                       {}, "X", 64);
    close->AddListener([weak] {
        if (auto self = weak.lock()) {
            self->CloseAd();
        }
    });
    // One unit nearer the camera than the panel (-1001 against -1000), so that a ray meets the
    // button before the panel around it.
    AddBlockingShape(*close->Owner(), AD_Z - 1);
    close->Owner()->SetActive(false);

    auto *view = root->AddComponent<HouseAdView>(weak);
    view->close_button = close->Owner()->Self();
    return root;
}

void InterstitialAds::CloseAd() {
    SceneObject *ad = ad_object_.Get();
    if (!ad) {
        return;
    }
    // Reset before Destroy, so that OnAdObjectDestroyed finds no ad and does not report the same
    // close twice. A second CloseAd stops at the check above for the same reason.
    ad_object_.Reset();
    engine_.Destroy(ad);
    Deliver([](InterstitialListener &l) { l.OnInterstitialAdClosed(); });
}

void InterstitialAds::ClickAd() {
    if (!IsShowing()) {
        return;
    }
    Deliver([](InterstitialListener &l) { l.OnInterstitialAdClicked(); });
    if (shown_house_ad_) {
        // The device opens only web and store links; anything else is refused and logged.
        Device::Of(engine_).OpenURL(shown_house_ad_->store_url);
    }
}

void InterstitialAds::OnAdObjectDestroyed() {
    // After CloseAd the reference is already reset and the close was reported.
    if (!ad_object_.Weak().lock()) {
        return;
    }
    // Without this reset the ad would not be recorded as gone when something other than CloseAd
    // destroyed it.
    ad_object_.Reset();
    Deliver([](InterstitialListener &l) { l.OnInterstitialAdClosed(); });
}

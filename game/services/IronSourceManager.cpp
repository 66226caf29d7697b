/*
 * Turns flags left in GameManagerData into hub events, and hub events into presses of two tagged
 * buttons. The first frame reads the flags and raises a load, a timer or a show; LoadAd and ShowAd
 * are the receiving side, subscribed while the component is enabled. A show blocked by the rate
 * prompt is carried over in `active`, which the per-frame step settles later.
 */
#include "game/services/IronSourceManager.h"

#include "engine/scene/Engine.h"
#include "engine/sdk/InterstitialAds.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/SceneTags.h"
#include "game/services/ServiceHelpers.h"

namespace {

// Does nothing for an empty reference or an object without a Button.
void FireButtonOf(const Ref<SceneObject> &object) {
    SceneObject *o = object.Get();
    if (Button *button = o ? o->GetComponent<Button>() : nullptr) {
        button->Fire();
    }
}

} // namespace

void IronSourceManager::FindButtons() {
    Engine &engine = Owner()->GetEngine();
    SceneObject *load = engine.FindWithTag(SceneTags::LOAD_AD);
    SceneObject *show = engine.FindWithTag(SceneTags::SHOW_AD);
    load_ad = load ? load->Self() : Ref<SceneObject>();
    show_ad = show ? show->Self() : Ref<SceneObject>();
}

bool IronSourceManager::InterstitialReady() const {
    return InterstitialAds::Of(Owner()->GetEngine()).IsInterstitialReady();
}

void IronSourceManager::OnCreate() {
    FindButtons();
}

void IronSourceManager::OnEnable() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnLoadAd.Add(this, &IronSourceManager::LoadAd);
        hub->OnShowAd.Add(this, &IronSourceManager::ShowAd);
    }
}

void IronSourceManager::OnDisable() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnLoadAd.Remove(this, &IronSourceManager::LoadAd);
        hub->OnShowAd.Remove(this, &IronSourceManager::ShowAd);
    }
}

void IronSourceManager::OnStart() {
    if (GameManagerData::load_ad) {
        // With no ad ready the request is raised and the flag dropped. With one ready the flag
        // stays set, and a timer is started if ad_timer is false.
        if (!InterstitialReady()) {
            RaiseOnHub(&GameEvents::LoadAd);
            GameManagerData::load_ad = false;
        } else if (!GameManagerData::ad_timer) {
            // An ad is already loaded: only a timer to start (the load stays pending).
            RaiseOnHub(&GameEvents::StartWinTimer);
        }
    }
    if (GameManagerData::show_ad) {
        // Both flags are cleared before the show is raised or postponed, so the next menu load
        // does not repeat it.
        GameManagerData::show_ad = false;
        GameManagerData::ad_timer = false;
        if (!GameManagerData::RateUsActive) {
            RaiseOnHub(&GameEvents::ShowdAd);
        } else {
            // show_ad is already false here, so this member is the sole record that an ad is still
            // due.
            active = true;
        }
    }
}

void IronSourceManager::OnUpdate() {
    // One missing button is enough to look both up again, and this repeats every frame until both
    // are found.
    if (!load_ad || !show_ad) {
        FindButtons();
    }
    if (active && !GameManagerData::RateUsActive) {
        // Cleared before raising, so one wait leads to one show.
        active = false;
        RaiseOnHub(&GameEvents::ShowdAd);
    }
}

void IronSourceManager::LoadAd() {
    // Leaves before the timer choice: without the load object neither timer starts.
    if (!load_ad) {
        return;
    }
    FireButtonOf(load_ad);
    // 2 starts the lose timer, 1 the win timer, and other values start none.
    if (GameManagerData::ad_timer_toggle == 2) {
        RaiseOnHub(&GameEvents::StartLoseTimer);
    } else if (GameManagerData::ad_timer_toggle == 1) {
        RaiseOnHub(&GameEvents::StartWinTimer);
    }
}

void IronSourceManager::ShowAd() {
    if (!InterstitialReady()) {
        return;
    }
    RaiseOnHub(&GameEvents::FireBaseAdView);
    FireButtonOf(show_ad);
}

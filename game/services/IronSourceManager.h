// IronSourceManager: paces the interstitials from the menu scene, which is loaded after every
// level; a new one starts with each load. On its first frame it requests a load (and a timer) or
// shows a due ad, by the flags the level end and the timers leave in GameManagerData; a due ad
// waits while the rate prompt is open and shows on the first frame after it closes. It reaches
// the SDK only through the hub and the hidden buttons tagged "LoadAD" and "ShowAD".
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class IronSourceManager : public Behaviour {
public:
    // The hidden buttons' objects.
    Ref<SceneObject> load_ad;
    Ref<SceneObject> show_ad;
    // An ad is due but waits for the rate prompt to close.
    bool active = false;
    bool test = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    // Handlers of OnLoadAd and OnShowAd.
    void LoadAd();
    void ShowAd();

private:
    void FindButtons();
    bool InterstitialReady() const;
};

// HouseAdView: sits on the root of a shown house ad. It shows the close button once the ad has
// been up for InterstitialAds::CLOSE_DELAY_SECONDS of real time (ads cover a paused game too).
// Close() is what the close button calls; if the ad's objects go away any other way, the ad
// still reports itself closed.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>

class InterstitialAds;

class HouseAdView : public Behaviour {
public:
    explicit HouseAdView(std::weak_ptr<InterstitialAds> ads) : ads_(std::move(ads)) {}
    // Hidden until the delay has passed.
    Ref<SceneObject> close_button;

    void Close();
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::weak_ptr<InterstitialAds> ads_;
    double shown_seconds_ = 0;
};

// HouseAdView: sits on the root of a shown house ad. Close() is what the ad's close button calls;
// if the ad's objects go away any other way, the ad still reports itself closed.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

#include <memory>

class InterstitialAds;

class HouseAdView : public Behaviour {
public:
    explicit HouseAdView(std::weak_ptr<InterstitialAds> ads) : ads_(std::move(ads)) {}
    void Close();
    void OnDestroy() override;

private:
    std::weak_ptr<InterstitialAds> ads_;
};

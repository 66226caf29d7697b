#include "engine/sdk/HouseAdView.h"

#include "engine/sdk/InterstitialAds.h"

void HouseAdView::Close() {
    if (auto ads = ads_.lock()) {
        ads->CloseAd();
    }
}

void HouseAdView::OnDestroy() {
    if (auto ads = ads_.lock()) {
        ads->OnAdObjectDestroyed();
    }
}

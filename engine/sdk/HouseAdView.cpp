/*
 * Counts real time to reveal the close button, and passes closing and destruction on to
 * InterstitialAds through a weak pointer, so a view that outlives the service reports nothing.
 */
#include "engine/sdk/HouseAdView.h"

#include "engine/scene/Engine.h"
#include "engine/sdk/InterstitialAds.h"

void HouseAdView::Close() {
    if (auto ads = ads_.lock()) {
        ads->CloseAd();
    }
}

void HouseAdView::OnUpdate() {
    shown_seconds_ += Owner()->GetEngine().GetClock().RealDeltaTime();
    SceneObject *close = close_button.Get();
    if (close && !close->IsActiveSelf() && shown_seconds_ >= InterstitialAds::CLOSE_DELAY_SECONDS) {
        close->SetActive(true);
    }
}

void HouseAdView::OnDestroy() {
    if (auto ads = ads_.lock()) {
        ads->OnAdObjectDestroyed();
    }
}

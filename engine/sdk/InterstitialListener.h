// InterstitialListener: receives the interstitial ad callbacks of InterstitialAds, on the main
// thread at the start of a frame. Every method defaults to doing nothing.
#pragma once

#include <string>

struct AdError {
    int code = 0;
    std::string description;
};

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void OnInterstitialAdReady() {}
    virtual void OnInterstitialAdLoadFailed(const AdError &error) {}
    virtual void OnInterstitialAdShowSucceeded() {}
    virtual void OnInterstitialAdShowFailed(const AdError &error) {}
    virtual void OnInterstitialAdClicked() {}
    virtual void OnInterstitialAdOpened() {}
    virtual void OnInterstitialAdClosed() {}
};

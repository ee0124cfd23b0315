#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/AdRecords.h"

// The advertising mediation network as the ads manager uses it: interstitials, one banner
// at the bottom of the screen and rewarded videos. Requests return at once; what came of
// them arrives later, on the main loop, as the notifications below.
class AdMediationService : public engine::Component {
public:
    virtual void Init(const std::string& appKey) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    // The standard banner size, at the bottom of the screen.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    engine::Event<> onInterstitialAdReady;
    engine::Event<const AdError&> onInterstitialAdLoadFailed;
    engine::Event<> onInterstitialAdShowSucceeded;
    engine::Event<const AdError&> onInterstitialAdShowFailed;
    engine::Event<> onInterstitialAdOpened;
    engine::Event<> onInterstitialAdClicked;
    engine::Event<> onInterstitialAdClosed;

    engine::Event<> onBannerAdLoaded;
    engine::Event<const AdError&> onBannerAdLoadFailed;
    engine::Event<> onBannerAdClicked;
    engine::Event<> onBannerAdScreenPresented;
    engine::Event<> onBannerAdScreenDismissed;
    engine::Event<> onBannerAdLeftApplication;

    engine::Event<> onRewardedVideoAdOpened;
    engine::Event<> onRewardedVideoAdClosed;
    engine::Event<bool> onRewardedVideoAvailabilityChanged;
    engine::Event<> onRewardedVideoAdStarted;
    engine::Event<> onRewardedVideoAdEnded;
    engine::Event<const AdPlacement&> onRewardedVideoAdRewarded;
    engine::Event<const AdError&> onRewardedVideoAdShowFailed;
};

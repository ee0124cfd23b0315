#pragma once

#include <functional>
#include <string>
#include <vector>

#include "play/AdsManagerPort.h"

namespace playtest {

// Stands in for the ads manager while a test runs: it records what level play asks of it.
class RecordingAds final : public AdsManagerPort {
public:
    RecordingAds() { Instance = this; }
    ~RecordingAds() { Instance = nullptr; }
    RecordingAds(const RecordingAds&) = delete;
    RecordingAds& operator=(const RecordingAds&) = delete;

    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowInterstitial(bool isSceneSwitch) override {
        calls.push_back(isSceneSwitch ? "ShowInterstitial(true)" : "ShowInterstitial(false)");
    }
    void SetEvent(const std::string& eventName) override { events.push_back(eventName); }
    void SetCanvas(engine::GameObject*) override { calls.push_back("SetCanvas"); }
    void ShowRateUsPopUp() override { calls.push_back("ShowRateUsPopUp"); }
    void ShowRemoveAdsPopUp() override { calls.push_back("ShowRemoveAdsPopUp"); }
    void ShowRewardedAd(std::function<bool()> onReward) override {
        calls.push_back("ShowRewardedAd");
        pendingRewards.push_back(std::move(onReward));
    }

    // The rewarded video plays to its end: every waiting reward handler runs once.
    void GrantReward() {
        std::vector<std::function<bool()>> due;
        due.swap(pendingRewards);
        for (auto& reward : due) reward();
    }

    std::vector<std::string> calls;
    std::vector<std::string> events;
    std::vector<std::function<bool()>> pendingRewards;
};

}  // namespace playtest

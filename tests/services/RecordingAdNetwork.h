#pragma once

#include <string>
#include <vector>

#include "services/AdMediationService.h"

namespace servicestest {

// A network whose readiness the test sets; it records every request in order and raises
// only the notifications the test raises itself.
class RecordingAdNetwork final : public AdMediationService {
public:
    void Init(const std::string& appKey) override { requests.push_back("Init " + appKey); }
    void LoadInterstitial() override { requests.push_back("LoadInterstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { requests.push_back("ShowInterstitial"); }
    void LoadBanner() override { requests.push_back("LoadBanner"); }
    void DisplayBanner() override { requests.push_back("DisplayBanner"); }
    void HideBanner() override { requests.push_back("HideBanner"); }
    bool IsRewardedVideoAvailable() const override { return rewardedVideoAvailable; }
    void ShowRewardedVideo() override { requests.push_back("ShowRewardedVideo"); }

    int Count(const std::string& request) const {
        int n = 0;
        for (const std::string& r : requests) n += r == request ? 1 : 0;
        return n;
    }

    bool interstitialReady = true;
    bool rewardedVideoAvailable = true;
    std::vector<std::string> requests;
};

}  // namespace servicestest

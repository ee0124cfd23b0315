#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

// What level play and the menus ask of the ads manager. The ads manager lives with the
// services, above these folders, so it is reached through this port: it publishes itself
// as Instance while it exists, and every caller skips its ad step when there is none.
class AdsManagerPort {
public:
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial(bool isSceneSwitch) = 0;
    virtual void SetEvent(const std::string& eventName) = 0;
    virtual void SetCanvas(engine::GameObject* canvas) = 0;
    virtual void ShowRateUsPopUp() = 0;
    // The remove-ads dialog; it shows nothing while "RemoveAds" holds "true".
    virtual void ShowRemoveAdsPopUp() = 0;
    // Shows a rewarded video. onReward is the caller's one-shot reward handler: it runs
    // once, when a rewarded video next grants its reward (this one, or a later one when
    // this one is not shown or not watched to its end), and is then dropped. It grants the
    // reward and answers whether it could (false: the reward is not given). Every call
    // adds one more handler.
    virtual void ShowRewardedAd(std::function<bool()> onReward) = 0;

    // The ads manager of this run of the game; null until one is created.
    static inline AdsManagerPort* Instance = nullptr;

protected:
    ~AdsManagerPort() = default;
};

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "play/AdsManagerPort.h"
#include "services/AdMediationService.h"
#include "services/AnalyticsService.h"
#include "services/OnRewardedVideoCallBack.h"

namespace engine {
class GameObject;
}
class DialogBox;

// The loading screen's template with the way to start its load: the loading component
// lives with the menus, which the services do not see, so the scene that builds the
// template says how its component loads a scene by name and by build index.
struct LoadingTemplate {
    engine::Prefab prefab;
    std::function<void(engine::GameObject& screen, const std::string& sceneName)> loadSceneNamed;
    std::function<void(engine::GameObject& screen, int sceneIndex)> loadSceneAt;
};

// The one gateway between the game and the advertising network and the analytics
// service, and the owner of the game's dialogs. The first instance of a run is kept
// across scene loads and published as Instance (and as the ads port of play and the
// menus); a later copy removes itself at once.
class AdsManager final : public engine::Component, public AdsManagerPort {
public:
    std::string AppKey;
    static inline AdsManager* Instance = nullptr;
    engine::Ref<engine::GameObject> CanvasObj;
    engine::Prefab AdLoader;
    OnRewardedVideoCallBack onRewardedVideoCallBack;
    engine::Prefab DialogBox;
    LoadingTemplate Loading;
    engine::Ref<engine::GameObject> LoaderObj;

    // The services the manager talks to, set with the component.
    engine::Ref<AdMediationService> adNetwork;
    engine::Ref<AnalyticsService> analytics;

    static constexpr float kAdLoaderSeconds = 2.0f;  // real time
    static constexpr float kRequestDelay = 1.0f;     // game time

    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(bool isSceneSwitch) override;
    void ShowRewardedAd();
    // The reward pattern in one call: onReward runs once, at the next reward granted, and
    // answers whether it could grant it.
    void ShowRewardedAd(std::function<bool()> onReward) override;
    bool HasRewardedVideo() const;
    void LoadInterStitials();
    void ShowInterstitialTest(const std::string& placement);
    void SetEvent(const std::string& EventName) override;
    void SetEventWithParam(const std::string& ScreenName, const std::string& EventName, int value);
    void SetCanvas(engine::GameObject* _parent) override;
    engine::GameObject* GetCanvas() const { return CanvasObj.get(); }
    void ShowRateUsPopUp() override;
    void ShowRemoveAdsPopUp() override;
    void ShowIPPermissionPopUp();
    void ShowAgePopUp();
    void AskConsent() { ShowAgePopUp(); }
    void SetConsent(bool _consent);
    void ShowPopUp(const std::string& popUpName, const std::string& heading, const std::string& positiveButtonText,
                   const std::string& negativeButtonText, const std::string& instruction,
                   const engine::SpritePtr& image);
    void LoadScene(const std::string& sceneName);
    void LoadScene(int sceneIndex);

    // A run of the game starts with no manager.
    static void ResetForGameStart();

    // The network's notifications.
    void InterstitialAdReadyEvent() {}
    void InterstitialAdLoadFailedEvent(const AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const AdError&) {}
    void InterstitialAdOpenedEvent() {}
    void InterstitialAdClickedEvent() {}
    void InterstitialAdClosedEvent();
    void BannerAdLoadedEvent() {}
    void BannerAdLoadFailedEvent(const AdError&) {}
    void BannerAdClickedEvent() {}
    void BannerAdScreenPresentedEvent() {}
    void BannerAdScreenDismissedEvent() {}
    void BannerAdLeftApplicationEvent() {}
    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent() {}
    void RewardedVideoAvailabilityChangedEvent(bool) {}
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent() {}
    void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const AdError&) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct DialogRow;
    void InitialiseAnalytics();
    void InitialiseMediation();
    engine::Routine RequestInterstitial();
    engine::Routine RequestBanner();
    engine::Routine ShowAD();
    void ShowAdLoader();
    void ShowManagerDialog(const DialogRow& row);
    // A fresh dialog from the template under the canvas; null when it cannot be shown.
    ::DialogBox* CreateDialog();
    bool IsInstance() const { return Instance == this; }
    void SubscribeToNetwork();
    void UnsubscribeFromNetwork();

    // The network notifications this manager is subscribed to, to take back on disable.
    std::vector<std::function<void()>> unsubscribes_;
};

/*
 * Keeps one ads manager alive across scenes and passes calls between the game and the ad network,
 * the analytics service and the pop-up dialogs. Awake claims the single instance, OnEnable then
 * connects the network's notifications, and Start sets up analytics and mediation. Ad loads are
 * asked for by delayed routines, which the interstitial notifications start again for the next ad.
 * Dialogs, the ad loader and loading screens share the canvas given to SetCanvas, and dialogs and
 * the ad loader are not shown without one.
 */
#include "services/AdsManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "services/DialogBox.h"
#include "services/MoreGamesCanvas.h"

namespace {

// The match is exact: "True", the spelling SetConsent stores under "UserConsent", would read as
// false here.
bool IsTrue(const char* key) { return engine::Prefs::GetString(key) == "true"; }

// Subscribes the manager's handler to one of the network's notifications; the answer
// takes it back again.
template <class... Args>
std::function<void()> Subscribe(AdsManager& manager, AdMediationService& network,
                                engine::Event<Args...> AdMediationService::*event,
                                void (AdsManager::*handler)(Args...)) {
    // The handler keeps a plain reference to the manager, so it must be removed before the manager
    // goes; OnDisable does that. Args is deduced from both the event and the handler, so their
    // argument types must agree exactly.
    const auto key = (network.*event).Add([&manager, handler](Args... args) { (manager.*handler)(args...); });
    // The network is held through a Ref and tested first, so taking the handler back does nothing
    // once that component is gone.
    return [network = engine::Ref<AdMediationService>(network), event, key] {
        if (network) (network.get()->*event).Remove(key);
    };
}

// A loading screen from its template starts the load, then goes under the canvas with
// its own layout.
template <class Load, class Scene>
void LoadThroughScreen(const engine::Prefab& screenTemplate, const Load& load, const Scene& scene,
                       engine::GameObject* canvas) {
    // Without a template or a load function nothing happens at all: no screen appears and no scene
    // is loaded.
    if (!screenTemplate.build || !load) return;
    engine::GameObject& screen = engine::Instantiate(screenTemplate);
    load(screen, scene);
    // By now the load has been started, so a missing canvas only leaves the screen unparented.
    if (canvas) screen.transform().SetParent(&canvas->transform(), false);
}

}  // namespace

// One of the manager's own dialogs: the key that stops it when it reads "true" (none
// when null), and what it shows.
struct AdsManager::DialogRow {
    const char* skipKey;
    const char* popUpName;
    const char* heading;
    const char* positive;
    const char* negative;
    const char* instruction;
};

void AdsManager::Awake() {
    // A copy from a later scene destroys itself and leaves both instance pointers alone. The
    // IsInstance checks in the other lifecycle methods keep it from subscribing, initialising or
    // clearing anything meanwhile.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    AdsManagerPort::Instance = this;
    // The more-games views put their interstitial and banner under the same UI root.
    MoreGamesCanvas::Use([] { return Instance ? Instance->GetCanvas() : nullptr; });
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdsManager::OnEnable() {
    // Depends on Awake having claimed Instance first; otherwise the manager would never be
    // connected on its first enable.
    if (IsInstance()) SubscribeToNetwork();
}

void AdsManager::OnDisable() { UnsubscribeFromNetwork(); }

// The manager of a run that is ending goes with it, so no caller reaches a manager that is gone.
void AdsManager::OnDestroy() {
    // A duplicate is destroyed while the real manager lives on, and must not clear the pointers to
    // it.
    if (!IsInstance()) return;
    Instance = nullptr;
    // The port is cleared only while it still points here, so another implementation installed in
    // the meantime stays in place.
    if (AdsManagerPort::Instance == this) AdsManagerPort::Instance = nullptr;
}

void AdsManager::ResetForGameStart() {
    // The port has to be compared before Instance is cleared, as the comparison needs the old
    // value.
    if (Instance && AdsManagerPort::Instance == Instance) AdsManagerPort::Instance = nullptr;
    Instance = nullptr;
}

void AdsManager::Start() {
    if (!IsInstance()) return;
    InitialiseAnalytics();
    InitialiseMediation();
}

void AdsManager::SubscribeToNetwork() {
    // Dropping earlier subscriptions first keeps a repeated call from registering handlers twice,
    // which would, for example, start two interstitial requests for one closed ad.
    UnsubscribeFromNetwork();
    if (!adNetwork) return;
    AdMediationService& n = *adNetwork;
    using S = AdMediationService;
    using M = AdsManager;
    // Each entry is the function that undoes its own subscription. A new notification needs a line
    // here to reach its handler.
    unsubscribes_ = {
        Subscribe(*this, n, &S::onInterstitialAdReady, &M::InterstitialAdReadyEvent),
        Subscribe(*this, n, &S::onInterstitialAdLoadFailed, &M::InterstitialAdLoadFailedEvent),
        Subscribe(*this, n, &S::onInterstitialAdShowSucceeded, &M::InterstitialAdShowSucceededEvent),
        Subscribe(*this, n, &S::onInterstitialAdShowFailed, &M::InterstitialAdShowFailedEvent),
        Subscribe(*this, n, &S::onInterstitialAdOpened, &M::InterstitialAdOpenedEvent),
        Subscribe(*this, n, &S::onInterstitialAdClicked, &M::InterstitialAdClickedEvent),
        Subscribe(*this, n, &S::onInterstitialAdClosed, &M::InterstitialAdClosedEvent),
        Subscribe(*this, n, &S::onBannerAdLoaded, &M::BannerAdLoadedEvent),
        Subscribe(*this, n, &S::onBannerAdLoadFailed, &M::BannerAdLoadFailedEvent),
        Subscribe(*this, n, &S::onBannerAdClicked, &M::BannerAdClickedEvent),
        Subscribe(*this, n, &S::onBannerAdScreenPresented, &M::BannerAdScreenPresentedEvent),
        Subscribe(*this, n, &S::onBannerAdScreenDismissed, &M::BannerAdScreenDismissedEvent),
        Subscribe(*this, n, &S::onBannerAdLeftApplication, &M::BannerAdLeftApplicationEvent),
        Subscribe(*this, n, &S::onRewardedVideoAdOpened, &M::RewardedVideoAdOpenedEvent),
        Subscribe(*this, n, &S::onRewardedVideoAdClosed, &M::RewardedVideoAdClosedEvent),
        Subscribe(*this, n, &S::onRewardedVideoAvailabilityChanged, &M::RewardedVideoAvailabilityChangedEvent),
        Subscribe(*this, n, &S::onRewardedVideoAdStarted, &M::RewardedVideoAdStartedEvent),
        Subscribe(*this, n, &S::onRewardedVideoAdEnded, &M::RewardedVideoAdEndedEvent),
        Subscribe(*this, n, &S::onRewardedVideoAdRewarded, &M::RewardedVideoAdRewardedEvent),
        Subscribe(*this, n, &S::onRewardedVideoAdShowFailed, &M::RewardedVideoAdShowFailedEvent),
    };
}

void AdsManager::UnsubscribeFromNetwork() {
    for (const auto& unsubscribe : unsubscribes_) unsubscribe();
    unsubscribes_.clear();
}

void AdsManager::InitialiseAnalytics() {
    engine::Log::Info("Enabling data collection.");
    if (!analytics) return;
    analytics->SetAnalyticsCollectionEnabled(true);
    analytics->SetUserProperty(AnalyticsService::kSignUpMethodProperty, "Google");
    analytics->SetMinimumSessionDuration(10.0);
    // The product is 1800, thirty minutes in seconds.
    analytics->SetSessionTimeoutDuration(30.0 * 60.0);
    analytics->LogEvent(AnalyticsService::kLoginEvent);
}

void AdsManager::InitialiseMediation() {
    if (!adNetwork) return;
    // Init comes before the two requests, and each of those also waits kRequestDelay before asking
    // for its ad.
    adNetwork->Init(AppKey);
    StartRoutine(RequestInterstitial());
    StartRoutine(RequestBanner());
}

engine::Routine AdsManager::RequestInterstitial() {
    co_await engine::WaitForSeconds(kRequestDelay);
    // The network is tested again because it may have gone during the wait.
    if (adNetwork) adNetwork->LoadInterstitial();
}

// The banner is asked for once; a banner that fails to load stays away for the run.
engine::Routine AdsManager::RequestBanner() {
    co_await engine::WaitForSeconds(kRequestDelay);
    if (adNetwork) adNetwork->LoadBanner();
}

// These three outcomes each lead to another load after the delay, so a load that keeps failing is
// retried at that pace with no limit on the number of tries.
void AdsManager::InterstitialAdLoadFailedEvent(const AdError&) { StartRoutine(RequestInterstitial()); }
void AdsManager::InterstitialAdShowSucceededEvent() { StartRoutine(RequestInterstitial()); }
void AdsManager::InterstitialAdClosedEvent() { StartRoutine(RequestInterstitial()); }

void AdsManager::RewardedVideoAdRewardedEvent(const AdPlacement& placement) {
    // The callback given to ShowRewardedAd runs here, on the reward notification and not on the
    // video's closing; its bool says whether the reward was granted.
    if (!onRewardedVideoCallBack.Raise(placement)) engine::Log::Warning("Reward not given", this);
}

void AdsManager::ShowBanner() {
    if (adNetwork) adNetwork->DisplayBanner();
}

void AdsManager::HideBanner() {
    if (adNetwork) adNetwork->HideBanner();
}

void AdsManager::ShowInterstitial(bool isSceneSwitch) {
    if (IsTrue("RemoveAds")) return;
    if (!adNetwork || !adNetwork->IsInterstitialReady()) return;
    // On a scene switch the ad is shown at once. Otherwise the loader overlay goes up first and
    // ShowAD takes it down again.
    if (isSceneSwitch) {
        adNetwork->ShowInterstitial();
        return;
    }
    ShowAdLoader();
    StartRoutine(ShowAD());
}

// The placement is ignored, so this behaves like ShowInterstitial(true).
void AdsManager::ShowInterstitialTest(const std::string& /*placement*/) {
    if (IsTrue("RemoveAds")) return;
    if (!adNetwork || !adNetwork->IsInterstitialReady()) return;
    adNetwork->ShowInterstitial();
}

void AdsManager::LoadInterStitials() {
    if (adNetwork) adNetwork->LoadInterstitial();
}

// The overlay stays its two seconds of real time, paused game or not.
engine::Routine AdsManager::ShowAD() {
    if (adNetwork) adNetwork->ShowInterstitial();
    co_await engine::WaitForSecondsRealtime(kAdLoaderSeconds);
    // There may be no overlay to remove, since ShowAdLoader makes none without a template or a
    // canvas.
    if (LoaderObj) engine::GameObject::Destroy(*LoaderObj);
}

void AdsManager::ShowAdLoader() {
    // An overlay that is still up is reused, so at most one exists at a time.
    if (LoaderObj || !AdLoader.build) return;
    engine::GameObject* canvas = CanvasObj.get();
    if (!canvas) {
        engine::Log::Warning("The ad loader has no canvas to show on", this);
        return;
    }
    LoaderObj = engine::Instantiate(AdLoader, &canvas->transform());
}

bool AdsManager::HasRewardedVideo() const { return adNetwork && adNetwork->IsRewardedVideoAvailable(); }

void AdsManager::ShowRewardedAd() {
    // HasRewardedVideo also covers a missing network, which makes the dereference valid.
    if (HasRewardedVideo()) adNetwork->ShowRewardedVideo();
}

void AdsManager::ShowRewardedAd(std::function<bool()> onReward) {
    // Subscribed before the video is asked for, so the callback is in place when the reward
    // notification arrives.
    onRewardedVideoCallBack.SubscribeOnce([onReward = std::move(onReward)](const AdPlacement&) { return onReward(); });
    ShowRewardedAd();
}

void AdsManager::SetEvent(const std::string& EventName) {
    if (analytics) analytics->LogEvent(EventName);
}

void AdsManager::SetEventWithParam(const std::string& ScreenName, const std::string& EventName, int value) {
    if (analytics) analytics->LogEvent(ScreenName, EventName, value);
}

void AdsManager::SetCanvas(engine::GameObject* _parent) { CanvasObj = _parent; }

void AdsManager::ShowRateUsPopUp() {
    ShowManagerDialog({"RateUsClicked", "RateUsPopUp", "Will you Rate Us?", "Yes", "No",
                       "You might have liked our game, tap on YES and give us a review."});
}

void AdsManager::ShowRemoveAdsPopUp() {
    ShowManagerDialog({"RemoveAds", "RemoveAdsPopUp", "Want to remove ads?", "Yes", "No",
                       "Tap on YES and purchase REMOVE_ADS bundle to make your game free from ads."});
}

void AdsManager::ShowIPPermissionPopUp() {
    ShowManagerDialog({"IPPermission", "IPPermission", "User Permissions..!", "Yes", "No",
                       "We are collecting your ip address for analytics purpose, Do you want us to allow this?"});
}

void AdsManager::ShowAgePopUp() {
    // The null key means no stored answer can suppress this dialog.
    ShowManagerDialog({nullptr, "AgePopUp", "Age Verification", "Yes", "No", "Are you under 16?"});
}

void AdsManager::ShowManagerDialog(const DialogRow& row) {
    // The null test must come first, as IsTrue looks its key up unconditionally. With "RemoveAds"
    // stored as "true", for instance, the RemoveAdsPopUp row stops here with a log line.
    if (row.skipKey && IsTrue(row.skipKey)) {
        engine::Log::Info(std::string(row.popUpName) + " not shown: \"" + row.skipKey + "\" is \"true\"", this);
        return;
    }
    // The leading :: picks the component class; inside AdsManager the plain name DialogBox means
    // the template member.
    if (::DialogBox* dialog = CreateDialog())
        dialog->SetPopUpDetails(row.popUpName, row.heading, row.positive, row.negative, row.instruction, nullptr, "");
}

void AdsManager::ShowPopUp(const std::string& popUpName, const std::string& heading,
                           const std::string& positiveButtonText, const std::string& negativeButtonText,
                           const std::string& instruction, const engine::SpritePtr& image) {
    ::DialogBox* dialog = CreateDialog();
    if (!dialog) return;
    // The empty texts choose the layout. An instruction without a negative text gives one button;
    // an empty instruction gives heading and positive button only, so a negative text of "No" is
    // then not passed on; with both texts present the full form is used.
    if (negativeButtonText.empty() && !instruction.empty())
        dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, instruction, image);
    else if (instruction.empty())
        dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, image);
    else
        dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, negativeButtonText, instruction, image, "");
}

::DialogBox* AdsManager::CreateDialog() {
    engine::GameObject* canvas = CanvasObj.get();
    // Callers get null both here and for a template lacking the component, and must test for it.
    if (!canvas || !DialogBox.build) {
        engine::Log::Warning("A dialog has no canvas to show on", this);
        return nullptr;
    }
    engine::GameObject& object = engine::Instantiate(DialogBox, &canvas->transform());
    auto* dialog = object.GetComponent<::DialogBox>();
    if (!dialog) {
        engine::Log::Error("The dialog template carries no DialogBox", this);
        // The instance is removed so that a faulty template leaves no stray object on the canvas.
        engine::GameObject::Destroy(object);
    }
    return dialog;
}

void AdsManager::SetConsent(bool _consent) {
    engine::Prefs::SetString("UserConsent", _consent ? "True" : "False");
    // Written for a refusal too: this key records that an answer was given, while "UserConsent"
    // holds which one.
    engine::Prefs::SetString("ConsentReceived", "true");
    engine::Log::Info("Consent Received", this);
}

void AdsManager::LoadScene(const std::string& sceneName) {
    // The two overloads differ only in the load function they pass: this one finds the scene by
    // name, the other by index.
    LoadThroughScreen(Loading.prefab, Loading.loadSceneNamed, sceneName, CanvasObj.get());
}

void AdsManager::LoadScene(int sceneIndex) {
    LoadThroughScreen(Loading.prefab, Loading.loadSceneAt, sceneIndex, CanvasObj.get());
}

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "services/AdMediationService.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The advertising network of this build: no outside service is reached. Interstitials and
// rewarded videos are full-screen overlays on a canvas of the network's own, above every
// scene (it lives on the ads manager's object, which outlives scene loads); the banner is
// a strip at the bottom of the screen. Each overlay has a close control bound to
// "LocalAdNetwork.CloseAd()". A rewarded video counts down kRewardedVideoSeconds of real
// time on screen and grants its reward when it runs out; closed early it grants nothing.
//
// What it answers is read from the settings key "StandInAdAnswers" at each request:
//   "fill"   ads load and are ready; a rewarded video is always available (the default,
//            also for any value other than the three)
//   "nofill" loads fail with a no-fill error; nothing is ready, no rewarded video
//   "fail"   loads fail with an error; showing an ad fails (a rewarded video still reads
//            as available, the way a network's stale video does)
//
// Notifications are raised on the main loop, in the next frame, in the order a network
// raises them: opened, show succeeded ... closed for an interstitial; opened, started,
// ended, rewarded, closed for a rewarded video.
class LocalAdNetwork final : public AdMediationService {
public:
    enum class Answers { Fill, NoFill, Fail };
    static constexpr std::string_view kAnswersKey = "StandInAdAnswers";
    static constexpr float kRewardedVideoSeconds = 5.0f;
    static constexpr std::string_view kCloseOperation = "LocalAdNetwork.CloseAd()";
    static constexpr int kNoFillCode = 509;
    static constexpr int kLoadFailedCode = 510;
    static constexpr int kShowFailedCode = 520;

    // The answers a settings value names; empty for any other text.
    static std::optional<Answers> ParseAnswers(std::string_view word);
    static Answers CurrentAnswers();

    void Init(const std::string& appKey) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial() override;
    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;

    // The player closes the ad on screen: an interstitial, or a rewarded video before its
    // end (no reward). Nothing happens while no ad is showing.
    void CloseAd();
    // The player closes the interstitial on screen; false when none is showing.
    bool CloseInterstitial();
    // The rewarded video on screen plays to its end and grants its reward; false when none
    // is showing.
    bool FinishRewardedVideo();

    bool interstitialShowing() const;
    bool rewardedVideoShowing() const;
    bool bannerShown() const;
    const std::string& appKey() const { return appKey_; }

    // What the game asked of the network so far.
    struct Counts {
        int interstitialRequests = 0;  // loads asked for
        int interstitialsShown = 0;
        int rewardedShown = 0;
    };
    const Counts& counts() const { return counts_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Raise(std::function<void()> notification);
    // Raises what a load comes to under the present answers: `loaded`, or `failed` with
    // the error of a no-fill or of a failure.
    void AnswerLoad(std::function<void()> loaded, engine::Event<const AdError&>& failed);
    void FailShow(engine::Event<const AdError&>& failed, const char* why);
    void CloseRewardedVideo(bool finished);
    void ShowCountdown();
    void UpdateBanner();

    std::string appKey_;
    bool interstitialReady_ = false;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    float rewardedSecondsLeft_ = 0.0f;
    int countdownShown_ = -1;  // whole seconds on the countdown label
    Counts counts_;
    // Raised at the next frame, in order.
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> raising_;

    engine::Ref<engine::GameObject> interstitial_;
    engine::Ref<engine::GameObject> rewardedVideo_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> banner_;
};

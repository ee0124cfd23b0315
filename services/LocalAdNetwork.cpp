/*
 * Plays an ad network inside the game: Awake builds a banner strip and two full-screen overlays,
 * all hidden, and the load, show and close requests switch them on and off. Requests never call
 * listeners directly; they queue notifications through Raise, and the next Update delivers them in
 * order before it advances the rewarded video's countdown. Whether an ad is showing is read from
 * the overlay objects themselves, so Awake has to run before anything is shown. The show requests
 * refuse while either overlay is up, which keeps it to one full-screen ad at a time.
 */
#include "services/LocalAdNetwork.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Above every canvas of the game's scenes.
constexpr int kOverlaySortOrder = 1000;
constexpr glm::vec2 kBannerSize{640.0f, 100.0f};  // the standard 320 x 50 banner, in canvas units
constexpr glm::vec2 kCloseSize{160.0f, 64.0f};
const AdPlacement kRewardedPlacement{"DefaultRewardedVideo", "Reward", 1};

// The anchor is a fraction of the parent, {0.5, 0} being the middle of its lower edge and {1, 1}
// its upper right corner; the offset is counted from there, so the close control needs negative
// offsets to sit inside the screen.
engine::GameObject& Element(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 offset) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor);
    rect.SetSize(size);
    rect.setAnchoredPosition(offset);
    return object;
}

engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text, glm::vec2 offset,
                    int fontSize) {
    auto& label =
        Element(parent, name, {0.5f, 0.5f}, {900.0f, 80.0f}, offset).AddComponent<engine::Text>();
    label.setText(text);
    label.setFontSize(fontSize);
    label.setAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

// A full-screen ad, hidden until shown, with its close control in the upper right corner.
engine::GameObject& FullScreenAd(engine::Transform& canvas, const std::string& name, const std::string& title,
                                 LocalAdNetwork& network) {
    engine::GameObject& ad = engine::GameObject::Create(name, &canvas);
    auto& rect = ad.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a size delta of zero make the ad exactly as large as the
    // canvas, whatever the screen's shape.
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    ad.AddComponent<engine::Image>().setColor({0.08f, 0.08f, 0.1f, 1.0f});
    Label(ad.transform(), "title", title, {0.0f, 60.0f}, 48);
    engine::GameObject& close = Element(ad.transform(), "closeButton", {1.0f, 1.0f}, kCloseSize, {-100.0f, -50.0f});
    close.AddComponent<engine::Image>().setColor({0.3f, 0.3f, 0.35f, 1.0f});
    // The listener holds a Ref and tests it, so a press that arrives after the network is gone
    // does nothing.
    close.AddComponent<engine::Button>().onClick.AddListener(
        std::string(LocalAdNetwork::kCloseOperation), [ad = engine::Ref<LocalAdNetwork>(network)] {
            if (ad) ad->CloseAd();
        });
    Label(close.transform(), "Text", "Close", {0.0f, 0.0f}, 26);
    ad.SetActive(false);
    return ad;
}

}  // namespace

std::optional<LocalAdNetwork::Answers> LocalAdNetwork::ParseAnswers(std::string_view word) {
    if (word == "fill") return Answers::Fill;
    if (word == "nofill") return Answers::NoFill;
    if (word == "fail") return Answers::Fail;
    return std::nullopt;
}

// The setting is read afresh at each call, so a change takes effect with the next request. Words
// are matched exactly: "NoFill" with capitals is not recognised and falls back to Fill.
LocalAdNetwork::Answers LocalAdNetwork::CurrentAnswers() {
    return ParseAnswers(engine::Prefs::GetString(kAnswersKey)).value_or(Answers::Fill);
}

void LocalAdNetwork::Awake() {
    gameObject().AddComponent<engine::Canvas>().setSortOrder(kOverlaySortOrder);
    engine::Transform& canvas = transform();
    // First the banner, so that a full-screen ad covers it.
    engine::GameObject& banner = Element(canvas, "banner", {0.5f, 0.0f}, kBannerSize, {0.0f, kBannerSize.y / 2.0f});
    // The strip shows an ad; it must not swallow the taps meant for the game beneath it.
    auto& strip = banner.AddComponent<engine::Image>();
    strip.setColor({0.95f, 0.85f, 0.3f, 1.0f});
    // Only the strip's image is exempted from touches here; the full-screen ads keep the default
    // for theirs.
    strip.setRaycastTarget(false);
    Label(banner.transform(), "Text", "Advertisement", {0.0f, 0.0f}, 28).setColor({0.1f, 0.1f, 0.1f, 1.0f});
    banner.SetActive(false);
    banner_ = banner;
    interstitial_ = FullScreenAd(canvas, "interstitial", "Advertisement", *this);
    rewardedVideo_ = FullScreenAd(canvas, "rewardedVideo", "Rewarded video", *this);
    // The label is a child of the video's overlay, so it has to be made after rewardedVideo_ is
    // set, and it appears and vanishes with that overlay.
    countdown_ = Label(rewardedVideo_->transform(), "countdown", "", {0.0f, -40.0f}, 36);
}

void LocalAdNetwork::Update() {
    if (!pending_.empty()) {
        // A notification's handler may ask for more; those wait for the next frame.
        raising_.swap(pending_);
        // Handlers may call Raise while this loop runs. That appends to pending_, never to
        // raising_, so the iteration stays valid.
        for (const auto& notification : raising_) notification();
        raising_.clear();
    }
    if (rewardedVideoShowing()) {
        // Unscaled time keeps the video counting down while the game's own time is slowed or
        // stopped. Reaching zero queues the closing notifications, which go out in the following
        // Update.
        rewardedSecondsLeft_ -= engine::Time::unscaledDeltaTime();
        if (rewardedSecondsLeft_ <= 0.0f)
            FinishRewardedVideo();
        else
            ShowCountdown();
    }
}

void LocalAdNetwork::Raise(std::function<void()> notification) { pending_.push_back(std::move(notification)); }

void LocalAdNetwork::Init(const std::string& appKey) { appKey_ = appKey; }

// The answer is settled now, at the request, and only its delivery waits: changing the setting
// before the next Update does not alter a load already asked for.
void LocalAdNetwork::AnswerLoad(std::function<void()> loaded, engine::Event<const AdError&>& failed) {
    const Answers answers = CurrentAnswers();
    if (answers == Answers::Fill) return Raise(std::move(loaded));
    const AdError error =
        answers == Answers::NoFill ? AdError{kNoFillCode, "No fill"} : AdError{kLoadFailedCode, "Load failed"};
    // The event is captured by reference, so it has to outlive the queue. The callers pass events
    // that are members of this same object.
    Raise([&failed, error] { failed.Invoke(error); });
}

// The text is kept as a bare pointer until the next Update, so pass string literals, as the
// callers do, and not the c_str() of a temporary.
void LocalAdNetwork::FailShow(engine::Event<const AdError&>& failed, const char* why) {
    Raise([&failed, why] { failed.Invoke(AdError{kShowFailedCode, why}); });
}

void LocalAdNetwork::LoadInterstitial() {
    ++counts_.interstitialRequests;
    AnswerLoad(
        [this] {
            // Set inside the notification, so IsInterstitialReady stays false until the moment the
            // ready event goes out.
            interstitialReady_ = true;
            onInterstitialAdReady.Invoke();
        },
        onInterstitialAdLoadFailed);
}

void LocalAdNetwork::ShowInterstitial() {
    const auto fail = [this](const char* why) { FailShow(onInterstitialAdShowFailed, why); };
    if (interstitialShowing() || rewardedVideoShowing()) return fail("Another ad is showing");
    if (!interstitialReady_) return fail("No interstitial is ready");
    // Each show uses up the loaded ad, even one that then fails under Fail, so a new
    // LoadInterstitial is needed before the next attempt.
    interstitialReady_ = false;
    if (CurrentAnswers() == Answers::Fail) return fail("Show failed");
    ++counts_.interstitialsShown;
    interstitial_->SetActive(true);
    // Two entries rather than one, so that every listener of the opened event has run before the
    // first listener of show succeeded.
    Raise([this] { onInterstitialAdOpened.Invoke(); });
    Raise([this] { onInterstitialAdShowSucceeded.Invoke(); });
}

bool LocalAdNetwork::CloseInterstitial() {
    if (!interstitialShowing()) return false;
    interstitial_->SetActive(false);
    Raise([this] { onInterstitialAdClosed.Invoke(); });
    return true;
}

// Loading and displaying may come in either order: the banner appears once it is both loaded and
// wanted. HideBanner clears only the wish, so a later DisplayBanner shows it again without another
// load.
void LocalAdNetwork::LoadBanner() {
    AnswerLoad(
        [this] {
            bannerLoaded_ = true;
            // The strip is updated before the event, so a listener that asks bannerShown() gets
            // the new state.
            UpdateBanner();
            onBannerAdLoaded.Invoke();
        },
        onBannerAdLoadFailed);
}

void LocalAdNetwork::DisplayBanner() {
    bannerWanted_ = true;
    UpdateBanner();
}

void LocalAdNetwork::HideBanner() {
    bannerWanted_ = false;
    UpdateBanner();
}

void LocalAdNetwork::UpdateBanner() {
    if (banner_) banner_->SetActive(bannerLoaded_ && bannerWanted_);
}

// Fail still counts as available here, so ShowRewardedVideo gets past this test and fails on its
// own check of the answers.
bool LocalAdNetwork::IsRewardedVideoAvailable() const {
    return CurrentAnswers() != Answers::NoFill && !rewardedVideoShowing();
}

void LocalAdNetwork::ShowRewardedVideo() {
    const auto fail = [this](const char* why) { FailShow(onRewardedVideoAdShowFailed, why); };
    if (interstitialShowing() || rewardedVideoShowing()) return fail("Another ad is showing");
    if (!IsRewardedVideoAvailable()) return fail("No rewarded video is available");
    if (CurrentAnswers() == Answers::Fail) return fail("Show failed");
    ++counts_.rewardedShown;
    rewardedSecondsLeft_ = kRewardedVideoSeconds;
    // No real count is -1, so ShowCountdown is sure to write the label, which then reads "Reward
    // in 5 s" before the overlay becomes visible, not what the last video left there.
    countdownShown_ = -1;
    ShowCountdown();
    rewardedVideo_->SetActive(true);
    Raise([this] { onRewardedVideoAdOpened.Invoke(); });
    Raise([this] { onRewardedVideoAvailabilityChanged.Invoke(false); });
    Raise([this] { onRewardedVideoAdStarted.Invoke(); });
}

void LocalAdNetwork::ShowCountdown() {
    // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; Update finishes the video at zero and
    // so never shows "0 s". The text is set only when the whole second changes, not every frame.
    const int seconds = static_cast<int>(std::ceil(rewardedSecondsLeft_));
    if (seconds == countdownShown_ || !countdown_) return;
    countdownShown_ = seconds;
    countdown_->setText("Reward in " + std::to_string(seconds) + " s");
}

bool LocalAdNetwork::FinishRewardedVideo() {
    if (!rewardedVideoShowing()) return false;
    CloseRewardedVideo(true);
    return true;
}

// The overlay goes first, so rewardedVideoShowing() is already false when listeners hear of the
// end. Only a finished video raises ended and rewarded, both ahead of closed, so a listener to
// closed already knows whether a reward came.
void LocalAdNetwork::CloseRewardedVideo(bool finished) {
    rewardedVideo_->SetActive(false);
    if (finished) {
        Raise([this] { onRewardedVideoAdEnded.Invoke(); });
        Raise([this] { onRewardedVideoAdRewarded.Invoke(kRewardedPlacement); });
    }
    Raise([this] { onRewardedVideoAdClosed.Invoke(); });
    // Availability is worked out when the notification is delivered, not now. If a listener to
    // closed starts another video, this reports false.
    Raise([this] { onRewardedVideoAvailabilityChanged.Invoke(IsRewardedVideoAvailable()); });
}

// At most one of the two overlays is up, so testing the video first is enough; with neither up,
// CloseInterstitial returns false and nothing is raised.
void LocalAdNetwork::CloseAd() {
    if (rewardedVideoShowing())
        CloseRewardedVideo(false);
    else
        CloseInterstitial();
}

// The Refs are empty until Awake has built the objects, and these three then answer false.
bool LocalAdNetwork::interstitialShowing() const { return interstitial_ && interstitial_->activeSelf(); }
bool LocalAdNetwork::rewardedVideoShowing() const { return rewardedVideo_ && rewardedVideo_->activeSelf(); }
bool LocalAdNetwork::bannerShown() const { return banner_ && banner_->activeSelf(); }

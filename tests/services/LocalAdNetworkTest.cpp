#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "tests/services/AdsFixture.h"

namespace {

using engine::Prefs;
using servicestest::AdsFixture;
using testing::ElementsAre;
using testing::IsEmpty;

// A network on its own, with every notification it raises written down in order.
class LocalAdNetworkTest : public AdsFixture {
protected:
    // The network is made by its member initialiser, which runs before this body, so it is there
    // to be subscribed to.
    LocalAdNetworkTest() {
        network.onInterstitialAdReady.Add([this] { heard.push_back("interstitial ready"); });
        network.onInterstitialAdLoadFailed.Add([this](const AdError& e) { Heard("interstitial load failed", e); });
        network.onInterstitialAdShowSucceeded.Add([this] { heard.push_back("interstitial show succeeded"); });
        network.onInterstitialAdShowFailed.Add([this](const AdError& e) { Heard("interstitial show failed", e); });
        network.onInterstitialAdOpened.Add([this] { heard.push_back("interstitial opened"); });
        network.onInterstitialAdClosed.Add([this] { heard.push_back("interstitial closed"); });
        network.onBannerAdLoaded.Add([this] { heard.push_back("banner loaded"); });
        network.onBannerAdLoadFailed.Add([this](const AdError& e) { Heard("banner load failed", e); });
        network.onRewardedVideoAdOpened.Add([this] { heard.push_back("video opened"); });
        network.onRewardedVideoAdClosed.Add([this] { heard.push_back("video closed"); });
        network.onRewardedVideoAvailabilityChanged.Add(
            [this](bool available) { heard.push_back(available ? "video available" : "video unavailable"); });
        network.onRewardedVideoAdStarted.Add([this] { heard.push_back("video started"); });
        network.onRewardedVideoAdEnded.Add([this] { heard.push_back("video ended"); });
        network.onRewardedVideoAdRewarded.Add(
            [this](const AdPlacement& p) { heard.push_back("rewarded " + p.placementName); });
        network.onRewardedVideoAdShowFailed.Add([this](const AdError& e) { Heard("video show failed", e); });
        // Gives the new component its first frame before a test makes its first call.
        frames(1);
    }
    // Puts the code behind the text, as in "banner load failed 509", so one comparison covers the
    // kind of failure and its code.
    void Heard(const std::string& what, const AdError& error) {
        heard.push_back(what + " " + std::to_string(error.code));
    }
    // What was raised by the end of the next frame; forgotten afterwards.
    std::vector<std::string> NextFrame() {
        frames(1);
        // Hands the list over and leaves an empty one, so each check sees only what came since the
        // last.
        return std::exchange(heard, {});
    }
    // May be changed between a load and a show, since the network looks at the setting again when
    // showing.
    void Answer(const char* answers) { Prefs::SetString(LocalAdNetwork::kAnswersKey, answers); }

    LocalAdNetwork& network = engine::GameObject::Create("LocalAdNetwork").AddComponent<LocalAdNetwork>();
    std::vector<std::string> heard;
};

TEST_F(LocalAdNetworkTest, TheAnswersSettingDecidesWhatLoadsAndWhatIsAvailable) {
    // An empty or unknown setting behaves like "fill". With "fail" a video still counts as
    // available, and the failure comes only when it is shown; with "nofill" there is none to
    // offer.
    const struct {
        const char* answers;
        const char* interstitial;
        const char* banner;
        bool videoAvailable;
    } cases[] = {
        {"fill", "interstitial ready", "banner loaded", true},
        {"nofill", "interstitial load failed 509", "banner load failed 509", false},
        {"fail", "interstitial load failed 510", "banner load failed 510", true},
        {"", "interstitial ready", "banner loaded", true},
        {"FILL?", "interstitial ready", "banner loaded", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        Answer(c.answers);
        network.LoadInterstitial();
        network.LoadBanner();
        EXPECT_FALSE(network.IsInterstitialReady()) << "nothing is ready before the answer arrives";
        EXPECT_THAT(NextFrame(), ElementsAre(c.interstitial, c.banner));
        EXPECT_EQ(network.IsInterstitialReady(), std::string(c.interstitial) == "interstitial ready");
        EXPECT_EQ(network.IsRewardedVideoAvailable(), c.videoAvailable);
        if (network.IsInterstitialReady()) {  // used up, so the next case starts with none
            network.ShowInterstitial();
            network.CloseInterstitial();
            NextFrame();
        }
    }
    // Requests are counted when made, whatever the answer: one for each of the five rows, the two
    // failed ones included.
    EXPECT_EQ(network.counts().interstitialRequests, 5);
}

TEST_F(LocalAdNetworkTest, AnInterstitialOpensSucceedsAndClosesWhenThePlayerClosesIt) {
    network.LoadInterstitial();
    NextFrame();
    network.ShowInterstitial();
    // The ad is on screen as soon as the call returns, a frame before its notifications are heard.
    EXPECT_TRUE(network.interstitialShowing());
    EXPECT_FALSE(network.IsInterstitialReady()) << "a shown interstitial is used up";
    EXPECT_THAT(NextFrame(), ElementsAre("interstitial opened", "interstitial show succeeded"));
    engine::Button* close = engine::Button::FindPressable(LocalAdNetwork::kCloseOperation);
    // The search gives null when no such button can be pressed, so the test has to stop here
    // before using it.
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Press());
    EXPECT_FALSE(network.interstitialShowing());
    EXPECT_THAT(NextFrame(), ElementsAre("interstitial closed"));
    EXPECT_FALSE(network.CloseInterstitial()) << "nothing left to close";
    EXPECT_EQ(network.counts().interstitialsShown, 1);
}

TEST_F(LocalAdNetworkTest, ShowingWhatIsNotThereFails) {
    network.ShowInterstitial();
    EXPECT_THAT(NextFrame(), ElementsAre("interstitial show failed 520"));
    network.LoadInterstitial();
    NextFrame();
    // The interstitial was loaded under the default answer and is ready. Changing the setting now
    // makes the showing itself fail.
    Answer("fail");
    network.ShowInterstitial();
    network.ShowRewardedVideo();
    EXPECT_THAT(NextFrame(), ElementsAre("interstitial show failed 520", "video show failed 520"));
    EXPECT_FALSE(network.interstitialShowing());
    EXPECT_FALSE(network.rewardedVideoShowing());
    Answer("nofill");
    network.ShowRewardedVideo();
    EXPECT_THAT(NextFrame(), ElementsAre("video show failed 520"));
    EXPECT_EQ(network.counts().interstitialsShown, 0);
    EXPECT_EQ(network.counts().rewardedShown, 0);
}

TEST_F(LocalAdNetworkTest, ARewardedVideoCountsDownInRealTimeAndPaysAtItsEnd) {
    // With game time standing still, only real time can bring the video to its end.
    engine::Time::setTimeScale(0.0f);
    network.ShowRewardedVideo();
    // A playing video is used up, so availability is withdrawn between its opening and its start.
    EXPECT_THAT(NextFrame(), ElementsAre("video opened", "video unavailable", "video started"));
    const engine::Text* countdown =
        network.transform().Find("rewardedVideo/countdown")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(countdown->text(), "Reward in 5 s");
    // Roughly 3.5 seconds are left and shown as 4, so the label rounds up and does not reach zero
    // while time remains.
    RunSeconds(1.5f);
    EXPECT_EQ(countdown->text(), "Reward in 4 s");
    network.ShowInterstitial();
    EXPECT_THAT(NextFrame(), ElementsAre("interstitial show failed 520")) << "one ad at a time";
    // Subtracts what has already run, which is 1.5 seconds and two single frames of a 60th, and
    // stops 0.05 seconds short of the end. The 0.1 seconds run next cross it.
    RunSeconds(LocalAdNetwork::kRewardedVideoSeconds - 1.5f - 2.0f / 60.0f - 0.05f);
    EXPECT_TRUE(network.rewardedVideoShowing());
    EXPECT_THAT(heard, IsEmpty());
    RunSeconds(0.1f);
    EXPECT_FALSE(network.rewardedVideoShowing());
    // The reward comes before the closing, so a listener that acts on the closing already knows
    // whether it was earned.
    EXPECT_THAT(heard, ElementsAre("video ended", "rewarded DefaultRewardedVideo", "video closed", "video available"));
}

TEST_F(LocalAdNetworkTest, ARewardedVideoClosedEarlyPaysNothing) {
    network.ShowRewardedVideo();
    NextFrame();
    ASSERT_TRUE(engine::Button::FindPressable(LocalAdNetwork::kCloseOperation)->Press());
    // Neither an end nor a reward is heard, which is how an early closing differs from a full
    // viewing.
    EXPECT_THAT(NextFrame(), ElementsAre("video closed", "video available"));
    EXPECT_FALSE(network.FinishRewardedVideo());
    // Counts videos that were opened, even when nothing was paid for them.
    EXPECT_EQ(network.counts().rewardedShown, 1);
}

TEST_F(LocalAdNetworkTest, TheBannerShowsWhileItIsLoadedAndWanted) {
    // The wish to show the banner is remembered, so it appears when the load is answered, without
    // a second call.
    network.DisplayBanner();
    EXPECT_FALSE(network.bannerShown()) << "not loaded yet";
    network.LoadBanner();
    NextFrame();
    EXPECT_TRUE(network.bannerShown());
    // Hiding withdraws only the wish. The banner stays loaded, and so it can return at once
    // without another request.
    network.HideBanner();
    EXPECT_FALSE(network.bannerShown());
    network.DisplayBanner();
    EXPECT_TRUE(network.bannerShown());
}

TEST_F(LocalAdNetworkTest, ReadsOnlyItsThreeAnswerWords) {
    EXPECT_EQ(LocalAdNetwork::ParseAnswers("fill"), LocalAdNetwork::Answers::Fill);
    EXPECT_EQ(LocalAdNetwork::ParseAnswers("nofill"), LocalAdNetwork::Answers::NoFill);
    EXPECT_EQ(LocalAdNetwork::ParseAnswers("fail"), LocalAdNetwork::Answers::Fail);
    // Case and spelling have to match exactly. Any other word gives no value, so the choice of a
    // default is left to the caller.
    for (const char* word : {"", "Fill", "no-fill", "fails"}) EXPECT_FALSE(LocalAdNetwork::ParseAnswers(word)) << word;
}

}  // namespace

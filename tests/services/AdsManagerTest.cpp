/*
 * Checks the ads manager from start-up to removal, against either a local ad network that answers
 * requests or a recording one that lists the calls it gets. Tests build a manager through the
 * fixture, let frames pass, then compare the network's requests, the analytics entries, the log
 * and the canvas children. Waits are probed just before and just after they are due, in frames of
 * 1/60 s. The manager is published through static pointers, so tests that build several in a row
 * reset that state and destroy the old one first.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "services/MoreGamesCanvas.h"
#include "tests/services/AdsFixture.h"
#include "tests/services/RecordingAdNetwork.h"

namespace {

using engine::Prefs;
using servicestest::AdsFixture;
using servicestest::RecordingAdNetwork;
using testing::ElementsAre;

class AdsManagerTest : public AdsFixture {};

// Entries as text without their time, which differs from run to run. The time is cleared on a
// copy, and the separator after it remains, so expected lines begin with a space.
std::vector<std::string> Lines(const LocalAnalytics& analytics) {
    std::vector<std::string> lines;
    for (AnalyticsEntry entry : analytics.entries()) {
        entry.time.clear();
        lines.push_back(entry.Line());
    }
    return lines;
}

// --- start-up and the request routines ---

// The more-games views put their interstitial and banner under the manager's UI root.
TEST_F(AdsManagerTest, TheMoreGamesViewsReachTheUiRootTheManagerKeeps) {
    // Clears whatever an earlier test left, so the canvas found below can only have come from this
    // manager.
    MoreGamesCanvas::Use(nullptr);
    AdsManager& ads = StartedManager();
    EXPECT_EQ(MoreGamesCanvas::Get(), &canvas);
    // Clearing the manager's canvas must clear the views' root as well, or they would go on using
    // a canvas the manager has let go.
    ads.SetCanvas(nullptr);
    EXPECT_EQ(MoreGamesCanvas::Get(), nullptr);
}

TEST_F(AdsManagerTest, StartsAnalyticsThenTheNetworkWithItsKey) {
    AdsManager& ads = MakeManager<RecordingAdNetwork>();
    frames(1);
    EXPECT_TRUE(Logged("Enabling data collection."));
    // The order matters as well as the content: collection is enabled first and the login event
    // comes last.
    EXPECT_THAT(Lines(AnalyticsOf(ads)),
                ElementsAre(" SetAnalyticsCollectionEnabled 1", " SetUserProperty \"sign_up_method\" \"Google\"",
                            " SetMinimumSessionDuration 10", " SetSessionTimeoutDuration 1800",
                            " LogEvent \"login\""));
    // One frame is too short for the timed requests, so the start-up call stands alone.
    EXPECT_THAT(NetworkOf<RecordingAdNetwork>(ads).requests, ElementsAre("Init test-key"));
    EXPECT_EQ(AdsManager::Instance, &ads);
    EXPECT_EQ(AdsManagerPort::Instance, &ads);
}

TEST_F(AdsManagerTest, AsksForAnInterstitialAndTheBannerAfterOneSecondOfGameTime) {
    AdsManager& ads = MakeManager<RecordingAdNetwork>();
    const RecordingAdNetwork& network = NetworkOf<RecordingAdNetwork>(ads);
    frames(1);
    // Paused before the wait starts: a second of real time goes by and nothing is asked.
    engine::Time::setTimeScale(0.0f);
    RunSeconds(1.5f);
    EXPECT_THAT(network.requests, ElementsAre("Init test-key"));
    // The wait counts scaled time, so the paused 1.5 seconds add nothing: 0.9 is still too early,
    // and 0.9 + 0.15 = 1.05 is just past the second.
    engine::Time::setTimeScale(1.0f);
    RunSeconds(0.9f);
    EXPECT_THAT(network.requests, ElementsAre("Init test-key"));
    RunSeconds(0.15f);
    EXPECT_THAT(network.requests, ElementsAre("Init test-key", "LoadInterstitial", "LoadBanner"));
    // Long enough for three more rounds, which shows that neither request repeats while the
    // recording network reports an interstitial ready.
    RunSeconds(3.0f);
    EXPECT_EQ(network.Count("LoadBanner"), 1) << "the banner is asked for once";
    EXPECT_EQ(network.Count("LoadInterstitial"), 1);
}

TEST_F(AdsManagerTest, OneInterstitialShownAndClosedLeadsToTwoLoadRequestsEachASecondLater) {
    AdsManager& ads = StartedManager();
    LocalAdNetwork& network = NetworkOf<LocalAdNetwork>(ads);
    // The first request falls due after one second and is filled by 1.1, which makes count 1 the
    // starting point.
    RunSeconds(1.1f);
    ASSERT_TRUE(network.IsInterstitialReady());
    ads.ShowInterstitial(false);
    frames(1);  // opened, show succeeded
    // Showing the ad starts a one-second wait of its own: nothing at 0.9, the second request by
    // 1.05.
    RunSeconds(0.9f);
    EXPECT_EQ(network.counts().interstitialRequests, 1);
    RunSeconds(0.15f);
    EXPECT_EQ(network.counts().interstitialRequests, 2);
    // Closing starts another wait in the same way, which leads to the third request.
    ASSERT_TRUE(network.CloseInterstitial());
    frames(1);  // closed
    RunSeconds(0.9f);
    EXPECT_EQ(network.counts().interstitialRequests, 2);
    RunSeconds(0.15f);
    EXPECT_EQ(network.counts().interstitialRequests, 3);
    RunSeconds(3.0f);
    EXPECT_EQ(network.counts().interstitialRequests, 3) << "a ready interstitial is not asked for again";
}

TEST_F(AdsManagerTest, EveryFailedInterstitialLoadIsRetriedASecondLater) {
    for (const char* answers : {"nofill", "fail"}) {
        SCOPED_TRACE(answers);
        // Each round starts as a new game. Without the reset and the destruction at the end, the
        // second manager would meet the first one's published instance.
        AdsManager::ResetForGameStart();
        Prefs::SetString(LocalAdNetwork::kAnswersKey, answers);
        AdsManager& ads = StartedManager();
        const LocalAdNetwork& network = NetworkOf<LocalAdNetwork>(ads);
        RunSeconds(1.05f);
        EXPECT_EQ(network.counts().interstitialRequests, 1);
        // The total is now 4.15 seconds, with requests due near 1, 2, 3 and 4, hence four. The
        // 0.15 to spare absorbs the frames lost between a failure and the next wait.
        RunSeconds(3.1f);
        EXPECT_EQ(network.counts().interstitialRequests, 4);
        EXPECT_FALSE(network.IsInterstitialReady());
        EXPECT_FALSE(network.bannerShown());
        engine::GameObject::Destroy(ads.gameObject());
        frames(1);
    }
}

// --- interstitials ---

TEST_F(AdsManagerTest, InterstitialsAreSuppressedOnlyWhileRemoveAdsReadsExactlyTrue) {
    // Only the exact lower-case text suppresses ads: "True", an empty value and a missing key all
    // leave them on.
    const struct {
        const char* removeAds;  // null: never written
        bool shown;
    } cases[] = {{"true", false}, {"false", true}, {nullptr, true}, {"True", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removeAds ? c.removeAds : "(absent)");
        // A store of its own for each case, so that the absent case really has no value left by an
        // earlier one.
        engine::SettingsStore fresh;
        Prefs::Use(fresh);
        if (c.removeAds) Prefs::SetString("RemoveAds", c.removeAds);
        AdsManager::ResetForGameStart();
        AdsManager& ads = StartedManager<RecordingAdNetwork>();
        const RecordingAdNetwork& network = NetworkOf<RecordingAdNetwork>(ads);
        ads.ShowInterstitial(false);
        ads.ShowInterstitialTest("anywhere");
        // Both calls above must reach the network or neither, which is why the count is 2 or 0.
        EXPECT_EQ(network.Count("ShowInterstitial"), c.shown ? 2 : 0);
        EXPECT_EQ(static_cast<bool>(ads.LoaderObj), c.shown);
        engine::GameObject::Destroy(ads.gameObject());
        frames(1);
        // The fixture's store goes back in use before the case's own store ends with this scope.
        Prefs::Use(store);
    }
}

TEST_F(AdsManagerTest, NoReadyInterstitialShowsNothingAndRequestsNothing) {
    AdsManager& ads = StartedManager<RecordingAdNetwork>();
    RecordingAdNetwork& network = NetworkOf<RecordingAdNetwork>(ads);
    // Set after the start but before any timed request is due, so a request in the list below
    // could only come from the three show calls.
    network.interstitialReady = false;
    ads.ShowInterstitial(false);
    ads.ShowInterstitial(true);
    ads.ShowInterstitialTest("anywhere");
    EXPECT_THAT(network.requests, ElementsAre("Init test-key"));
    EXPECT_EQ(CountOnCanvas("AdLoader"), 0);
}

TEST_F(AdsManagerTest, ASceneSwitchInterstitialGoesUpWithoutTheLoader) {
    AdsManager& ads = StartedManager<RecordingAdNetwork>();
    // True marks a scene switch: the ad is still shown, only the loader is left out.
    ads.ShowInterstitial(true);
    EXPECT_EQ(NetworkOf<RecordingAdNetwork>(ads).Count("ShowInterstitial"), 1);
    EXPECT_EQ(CountOnCanvas("AdLoader"), 0);
}

TEST_F(AdsManagerTest, TwoRequestsWithinTwoSecondsShareOneLoaderThatGoesTwoRealSecondsAfterTheFirst) {
    AdsManager& ads = StartedManager<RecordingAdNetwork>();
    ads.ShowInterstitial(false);
    engine::Time::setTimeScale(0.0f);  // the game is paused meanwhile
    // The loader's time runs on while the game is paused, so it follows real time and not the time
    // scale.
    RunSeconds(1.0f);
    ads.ShowInterstitial(false);
    EXPECT_EQ(NetworkOf<RecordingAdNetwork>(ads).Count("ShowInterstitial"), 2);
    EXPECT_EQ(CountOnCanvas("AdLoader"), 1);
    // 1.95 seconds after the first request the loader is still up, and at 2.05 it is gone. Had the
    // second request restarted the wait, it would have stayed until 3.
    RunSeconds(0.95f);
    EXPECT_EQ(CountOnCanvas("AdLoader"), 1);
    RunSeconds(0.1f);
    EXPECT_EQ(CountOnCanvas("AdLoader"), 0);
    EXPECT_FALSE(ads.LoaderObj);
}

// --- rewarded videos ---

TEST_F(AdsManagerTest, ARewardReachesItsSubscribersInTheOrderTheySubscribed) {
    AdsManager& ads = StartedManager();
    std::vector<std::string> heard;
    ads.onRewardedVideoCallBack.Subscribe([&](const AdPlacement& p) {
        heard.push_back("first " + p.placementName);
        return true;
    });
    // Subscribes the one-shot handler between the two lasting ones, so its place in the order can
    // be checked, and shows the video that is finished below.
    ads.ShowRewardedAd([&] {
        heard.push_back("one-shot");
        return true;
    });
    ads.onRewardedVideoCallBack.Subscribe([&](const AdPlacement&) {
        heard.push_back("last");
        return true;
    });
    ASSERT_TRUE(NetworkOf<LocalAdNetwork>(ads).FinishRewardedVideo());
    frames(1);
    EXPECT_THAT(heard, ElementsAre("first DefaultRewardedVideo", "one-shot", "last"));
    EXPECT_FALSE(Logged("Reward not given"));
    // The two lasting handlers stay subscribed for later rewards.
    EXPECT_EQ(ads.onRewardedVideoCallBack.subscriberCount(), 2) << "the one-shot handler is gone";
}

TEST_F(AdsManagerTest, ARewardNobodyTakesOrASubscriberCannotGrantSaysRewardNotGiven) {
    AdsManager& ads = StartedManager();
    // Called directly with nobody subscribed, which alone counts as a reward not given.
    ads.RewardedVideoAdRewardedEvent({"p", "r", 1});
    EXPECT_EQ(TimesLogged("Reward not given"), 1);

    std::vector<std::string> heard;
    ads.onRewardedVideoCallBack.Subscribe([&](const AdPlacement&) {
        heard.push_back("fails");
        // Returning false ends the round: the next subscriber is not called and the message is
        // logged a second time.
        return false;
    });
    ads.onRewardedVideoCallBack.Subscribe([&](const AdPlacement&) {
        heard.push_back("skipped");
        return true;
    });
    ads.RewardedVideoAdRewardedEvent({"p", "r", 1});
    EXPECT_THAT(heard, ElementsAre("fails"));
    EXPECT_EQ(TimesLogged("Reward not given"), 2);
}

TEST_F(AdsManagerTest, AHandlerSubscribedWhenNoVideoWasThereFiresWithTheNextReward) {
    Prefs::SetString(LocalAdNetwork::kAnswersKey, "nofill");
    AdsManager& ads = StartedManager();
    LocalAdNetwork& network = NetworkOf<LocalAdNetwork>(ads);
    int unlocked = 0;
    // The handler returns true, as the count is above zero after the increment, so it reports the
    // reward as granted.
    ads.ShowRewardedAd([&] { return ++unlocked > 0; });
    frames(2);
    EXPECT_FALSE(network.rewardedVideoShowing());
    EXPECT_EQ(network.counts().rewardedShown, 0);
    // The handler is kept though no video was shown, ready for whichever reward comes next.
    EXPECT_EQ(ads.onRewardedVideoCallBack.subscriberCount(), 1) << "it waits";

    // The changed answer takes effect on the running network, with no new manager needed.
    Prefs::SetString(LocalAdNetwork::kAnswersKey, "fill");
    int skins = 0;
    ads.ShowRewardedAd([&] { return ++skins > 0; });
    // One finished video serves both handlers, the waiting one and the new one, and each runs
    // once.
    ASSERT_TRUE(network.FinishRewardedVideo());
    frames(1);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(skins, 1);
}

TEST_F(AdsManagerTest, ShowRewardedAdAsksForAVideoOnlyWhenOneIsAvailable) {
    AdsManager& ads = StartedManager<RecordingAdNetwork>();
    RecordingAdNetwork& network = NetworkOf<RecordingAdNetwork>(ads);
    // With no video the call must not reach the network; the second call, with one available,
    // brings the count to exactly 1.
    network.rewardedVideoAvailable = false;
    ads.ShowRewardedAd();
    EXPECT_FALSE(ads.HasRewardedVideo());
    EXPECT_EQ(network.Count("ShowRewardedVideo"), 0);
    network.rewardedVideoAvailable = true;
    ads.ShowRewardedAd();
    EXPECT_EQ(network.Count("ShowRewardedVideo"), 1);
}

// --- the instance, the banner, events and consent ---

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsOwnFields) {
    AdsManager& first = StartedManager<RecordingAdNetwork>();
    AdsManager& second = MakeManager<RecordingAdNetwork>("AdsManager (copy)");
    second.AppKey = "other-key";
    // The plain reference must not be used once the frame has run; this one tests false when its
    // object is gone.
    const engine::Ref<AdsManager> copy(second);
    frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AdsManager::Instance, &first);
    EXPECT_EQ(first.AppKey, "test-key");
    EXPECT_EQ(first.GetCanvas(), &canvas);
    first.ShowBanner();
    // One start-up call and no "other-key" show that the copy neither restarted the network nor
    // changed the first manager.
    EXPECT_THAT(NetworkOf<RecordingAdNetwork>(first).requests, ElementsAre("Init test-key", "DisplayBanner"));
}

TEST_F(AdsManagerTest, TheManagerOfAnEndedRunIsNoLongerPublished) {
    AdsManager& ads = StartedManager();
    engine::GameObject::Destroy(ads.gameObject());
    frames(1);
    // Both pointers must be cleared, the manager's own and its port's, or later callers would
    // reach a destroyed object.
    EXPECT_EQ(AdsManager::Instance, nullptr);
    EXPECT_EQ(AdsManagerPort::Instance, nullptr);
}

TEST_F(AdsManagerTest, EventsGoToAnalyticsWithTheirNamesAsGiven) {
    AdsManager& ads = StartedManager();
    ads.SetEvent("Start_Level_03");
    // The odd spelling and the trailing space are part of the event name and must arrive
    // unchanged.
    ads.SetEventWithParam("DailogBox ", "Will you Rate Us?", 0);
    const std::vector<std::string> lines = Lines(AnalyticsOf(ads));
    ASSERT_GE(lines.size(), 2u);
    // Start-up entries come before these, so only the last two lines are compared.
    EXPECT_EQ(lines[lines.size() - 2], " LogEvent \"Start_Level_03\"");
    EXPECT_EQ(lines.back(), " LogEvent \"DailogBox \" \"Will you Rate Us?\" 0");
}

TEST_F(AdsManagerTest, SetConsentStoresTheAnswerInItsCapitalisedForm) {
    AdsManager& ads = StartedManager();
    for (const bool consent : {true, false}) {
        ads.SetConsent(consent);
        // The two keys differ in case: the answer is stored as "True" or "False", while the mark
        // that one was received is lower-case "true".
        EXPECT_EQ(Prefs::GetString("UserConsent"), consent ? "True" : "False");
        EXPECT_EQ(Prefs::GetString("ConsentReceived"), "true");
    }
    EXPECT_EQ(TimesLogged("Consent Received"), 2);
}

TEST_F(AdsManagerTest, LoadSceneStartsTheLoadingScreenAndPutsItUnderTheCanvas) {
    AdsManager& ads = StartedManager();
    std::vector<std::string> loads;
    // A template that builds nothing and two callbacks, one for a scene name and one for an index,
    // record what would be loaded without changing the scene.
    ads.Loading = {{"Loading", [](engine::GameObject&) {}},
                   [&](engine::GameObject& screen, const std::string& scene) { loads.push_back(screen.name() + " " + scene); },
                   [&](engine::GameObject& screen, int index) { loads.push_back(screen.name() + " #" + std::to_string(index)); }};
    ads.LoadScene("GamePlay");
    ads.LoadScene(2);
    EXPECT_THAT(loads, ElementsAre("Loading GamePlay", "Loading #2"));
    // Each call makes its own screen, and both are still on the canvas because no scene was really
    // loaded.
    EXPECT_EQ(CountOnCanvas("Loading"), 2);
}

}  // namespace

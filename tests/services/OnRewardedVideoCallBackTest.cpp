/*
 * Checks how reward handlers run when a reward is raised: in subscription order, stopping at the
 * first that returns false. Raise gives true when at least one handler ran and none failed.
 * Handlers may change the subscriptions during a Raise.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "services/OnRewardedVideoCallBack.h"

namespace {

using testing::ElementsAre;

const AdPlacement kReward{"DefaultRewardedVideo", "Reward", 1};

TEST(OnRewardedVideoCallBack, AHandlerMayUnsubscribeItselfAndOneAddedMeanwhileWaitsForTheNextReward) {
    OnRewardedVideoCallBack callBack;
    std::vector<std::string> heard;
    OnRewardedVideoCallBack::Key self = 0;
    // self is declared beforehand and captured by reference, because its key exists only after
    // Subscribe returns.
    self = callBack.Subscribe([&](const AdPlacement&) {
        heard.push_back("self");
        callBack.Unsubscribe(self);
        callBack.Subscribe([&](const AdPlacement&) {
            heard.push_back("late");
            return true;
        });
        return true;
    });
    callBack.Subscribe([&](const AdPlacement&) {
        heard.push_back("after");
        return true;
    });
    EXPECT_TRUE(callBack.Raise(kReward));
    EXPECT_THAT(heard, ElementsAre("self", "after"));
    EXPECT_TRUE(callBack.Raise(kReward));
    EXPECT_THAT(heard, ElementsAre("self", "after", "after", "late"));
}

TEST(OnRewardedVideoCallBack, AOneShotHandlerSkippedByAFailureWaitsForTheNextReward) {
    OnRewardedVideoCallBack callBack;
    bool fail = true;
    int granted = 0;
    callBack.Subscribe([&](const AdPlacement&) { return !fail; });
    // The first successful Raise brings granted to 1 and drops this handler, so the next leaves it
    // at 1.
    callBack.SubscribeOnce([&](const AdPlacement&) { return ++granted > 0; });
    EXPECT_FALSE(callBack.Raise(kReward));
    EXPECT_EQ(granted, 0);
    fail = false;
    EXPECT_TRUE(callBack.Raise(kReward));
    EXPECT_TRUE(callBack.Raise(kReward));
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(callBack.subscriberCount(), 1);
}

TEST(OnRewardedVideoCallBack, NoSubscriberMeansNoRewardGiven) {
    OnRewardedVideoCallBack callBack;
    EXPECT_FALSE(callBack.Raise(kReward));
    // A null handler is not counted, and unsubscribing its key changes nothing.
    callBack.Unsubscribe(callBack.Subscribe(nullptr));
    EXPECT_FALSE(callBack.Raise(kReward));
    EXPECT_EQ(callBack.subscriberCount(), 0);
}

}  // namespace

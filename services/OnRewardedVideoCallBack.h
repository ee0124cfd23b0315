#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "services/AdRecords.h"

// The reward notification of the ads manager. Handlers run in the order they subscribed;
// a handler answers whether it could grant its reward. A handler may unsubscribe itself
// (or another) while the notification is raised; one subscribed meanwhile waits for the
// next reward.
class OnRewardedVideoCallBack {
public:
    using Handler = std::function<bool(const AdPlacement&)>;
    using Key = std::uint64_t;

    Key Subscribe(Handler handler);
    // A handler that runs once, at the next reward that reaches it, and is then dropped.
    Key SubscribeOnce(Handler handler);
    void Unsubscribe(Key key);

    // Hands the reward to each handler in turn. False when there is none, or when one could
    // not grant it: the handlers after it are then skipped (and stay subscribed).
    bool Raise(const AdPlacement& placement);

    int subscriberCount() const;

private:
    struct Subscription {
        Key key;
        Handler handler;
        bool once = false;
        bool removed = false;  // a removed handler may still be running: it is erased later
    };
    Key Add(Handler handler, bool once);

    // A deque keeps a running handler in place when another one subscribes.
    std::deque<Subscription> subscriptions_;
    Key nextKey_ = 1;
    int raising_ = 0;
};

/*
 * Keeps a list of reward handlers and asks them in order of subscription. Removal only marks an
 * entry while a Raise is running; marked entries are erased once the outermost Raise ends, so the
 * indexes of the loops stay valid.
 */
#include "services/OnRewardedVideoCallBack.h"

#include <utility>

OnRewardedVideoCallBack::Key OnRewardedVideoCallBack::Subscribe(Handler handler) {
    return Add(std::move(handler), false);
}

OnRewardedVideoCallBack::Key OnRewardedVideoCallBack::SubscribeOnce(Handler handler) {
    return Add(std::move(handler), true);
}

OnRewardedVideoCallBack::Key OnRewardedVideoCallBack::Add(Handler handler, bool once) {
    const bool empty = !handler;
    // An empty handler still gets a key but starts out as removed, so Raise never calls it.
    subscriptions_.push_back({nextKey_, std::move(handler), once, empty});
    return nextKey_++;
}

void OnRewardedVideoCallBack::Unsubscribe(Key key) {
    for (Subscription& subscription : subscriptions_)
        if (subscription.key == key) subscription.removed = true;
    if (raising_ == 0) std::erase_if(subscriptions_, [](const Subscription& s) { return s.removed; });
}

bool OnRewardedVideoCallBack::Raise(const AdPlacement& placement) {
    ++raising_;
    // Fixed beforehand, so handlers added during this Raise wait for the next one.
    const std::size_t count = subscriptions_.size();
    bool granted = subscriberCount() > 0;
    for (std::size_t i = 0; i < count && granted; ++i) {
        Subscription& subscription = subscriptions_[i];
        if (subscription.removed) continue;
        // Marked before the call, so a nested Raise cannot run it a second time.
        if (subscription.once) subscription.removed = true;
        // The first refusal ends the loop; a one-time handler not yet reached stays subscribed.
        granted = subscription.handler(placement);
    }
    if (--raising_ == 0) std::erase_if(subscriptions_, [](const Subscription& s) { return s.removed; });
    return granted;
}

int OnRewardedVideoCallBack::subscriberCount() const {
    int count = 0;
    for (const Subscription& subscription : subscriptions_) count += subscription.removed ? 0 : 1;
    return count;
}

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "services/AdsManager.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAnalytics.h"

namespace scenetest {

// The ads manager the scenes built, with the local network and analytics it talks to.
inline AdsManager& SceneAdsManager() {
    if (!AdsManager::Instance) throw std::runtime_error("the scenes hold no ads manager");
    return *AdsManager::Instance;
}

inline LocalAdNetwork& SceneAdNetwork() {
    auto* network = dynamic_cast<LocalAdNetwork*>(SceneAdsManager().adNetwork.get());
    if (!network) throw std::runtime_error("the ads manager talks to no local ad network");
    return *network;
}

// The names of the analytics events sent since the launch, the manager's own login first.
inline std::vector<std::string> SentEvents() {
    const auto* analytics = dynamic_cast<const LocalAnalytics*>(SceneAdsManager().analytics.get());
    if (!analytics) throw std::runtime_error("the ads manager talks to no local analytics");
    std::vector<std::string> names;
    for (const AnalyticsEntry& entry : analytics->entries())
        if (entry.IsEvent()) names.push_back(entry.name);
    return names;
}

}  // namespace scenetest

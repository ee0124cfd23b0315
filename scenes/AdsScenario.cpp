/*
 * Lets a scenario steer the local ad network and read back what it and the analytics recorded. The
 * commands return an empty string on success and otherwise the reason they failed. Network and
 * Analytics look the services up through the ads manager at every use, so nothing is held on to
 * between scenes.
 */
#include "scenes/AdsScenario.h"

#include "engine/app/ScenarioRunner.h"
#include "engine/platform/Prefs.h"
#include "services/AdsManager.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAnalytics.h"

namespace {

using Json = nlohmann::ordered_json;

LocalAdNetwork* Network() {
    AdsManager* ads = AdsManager::Instance;
    // Null both when there is no manager and when its network is of another type; callers handle
    // the two alike.
    return ads ? dynamic_cast<LocalAdNetwork*>(ads->adNetwork.get()) : nullptr;
}

const LocalAnalytics* Analytics() {
    AdsManager* ads = AdsManager::Instance;
    return ads ? dynamic_cast<const LocalAnalytics*>(ads->analytics.get()) : nullptr;
}

// An event as [name], or with its parameter as [name, parameter, value].
Json Events() {
    const LocalAnalytics* analytics = Analytics();
    // A null section means no analytics to ask, as opposed to an empty array, which means no
    // events yet.
    if (!analytics) return nullptr;
    Json events = Json::array();
    for (const AnalyticsEntry& entry : analytics->entries()) {
        if (!entry.IsEvent()) continue;
        // The number is cut to an integer, so 2.9 is dumped as 2.
        if (entry.number)
            events.push_back(Json::array({entry.name, entry.text, static_cast<int>(*entry.number)}));
        else
            events.push_back(Json::array({entry.name}));
    }
    return events;
}

Json Ads() {
    const LocalAdNetwork* network = Network();
    if (!network) return nullptr;
    const LocalAdNetwork::Counts& counts = network->counts();
    return Json{{"banner", network->bannerShown()},
                {"interstitialRequests", counts.interstitialRequests},
                {"interstitialsShown", counts.interstitialsShown},
                {"rewardedShown", counts.rewardedShown}};
}

}  // namespace

void AddAdsCommands(engine::ScenarioRunner& runner) {
    runner.AddCommand("ads", 1, 1, "ads fill|nofill|fail", [](const engine::ScenarioCommand& c) -> std::string {
        // The word is checked before it is stored, so a misspelt answer leaves the earlier setting
        // in place.
        if (!LocalAdNetwork::ParseAnswers(c.words[0])) return "'" + c.words[0] + "' is none of fill, nofill, fail";
        engine::Prefs::SetString(LocalAdNetwork::kAnswersKey, c.words[0]);
        return {};
    });
    runner.AddCommand("reward", 0, 0, "reward", [&runner](const engine::ScenarioCommand&) -> std::string {
        if (std::string why = runner.NeedsGame(); !why.empty()) return why;
        LocalAdNetwork* network = Network();
        // The same message covers a missing network and a network with no video to finish.
        return network && network->FinishRewardedVideo() ? std::string() : "no rewarded video is showing";
    });
    runner.AddCommand("close-ad", 0, 0, "close-ad", [&runner](const engine::ScenarioCommand&) -> std::string {
        if (std::string why = runner.NeedsGame(); !why.empty()) return why;
        LocalAdNetwork* network = Network();
        return network && network->CloseInterstitial() ? std::string() : "no interstitial is showing";
    });
    runner.AddDumpSection("events", Events);
    runner.AddDumpSection("ads", Ads);
}

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/AnalyticsEntry.h"
#include "services/AnalyticsService.h"

class AnalyticsLog;

// The analytics service of this build: no outside service is reached. Every call is kept,
// in order, for this launch, and appended to the local log beside the settings store
// (AnalyticsLog). A log that cannot be opened or written never stops the game: the engine
// log says so once and the calls are kept in memory only.
class LocalAnalytics final : public AnalyticsService {
public:
    LocalAnalytics();
    ~LocalAnalytics() override;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetMinimumSessionDuration(double seconds) override;
    void SetSessionTimeoutDuration(double seconds) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName, int value) override;

    // Every call since this component came to be, in order.
    const std::vector<AnalyticsEntry>& entries() const { return entries_; }

private:
    void Keep(AnalyticsEntry entry);
    // The log file beside the settings store, opened at the first call; null when the
    // settings live in memory or the log cannot serve.
    AnalyticsLog* Log();
    void GiveUpLog(const std::string& why);

    std::vector<AnalyticsEntry> entries_;
    std::unique_ptr<AnalyticsLog> log_;
    bool logTried_ = false;
};

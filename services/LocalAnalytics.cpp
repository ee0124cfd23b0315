/*
 * Turns each analytics call into one AnalyticsEntry and passes it to Keep, which stamps the time,
 * appends it to the log file if there is one, and stores it in memory. The file is opened on the
 * first call and given up for good at the first failure, while the entries in memory go on
 * growing.
 */
#include "services/LocalAnalytics.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "services/AnalyticsLog.h"

// Defined here, where AnalyticsLog is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
LocalAnalytics::LocalAnalytics() = default;
LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Keep({{}, "SetAnalyticsCollectionEnabled", {}, {}, enabled ? 1.0 : 0.0});
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    Keep({{}, "SetUserProperty", std::string(name), std::string(value), std::nullopt});
}

void LocalAnalytics::SetMinimumSessionDuration(double seconds) {
    Keep({{}, "SetMinimumSessionDuration", {}, {}, seconds});
}

void LocalAnalytics::SetSessionTimeoutDuration(double seconds) {
    Keep({{}, "SetSessionTimeoutDuration", {}, {}, seconds});
}

void LocalAnalytics::LogEvent(std::string_view name) { Keep({{}, "LogEvent", std::string(name), {}, std::nullopt}); }

void LocalAnalytics::LogEvent(std::string_view name, std::string_view parameterName, int value) {
    Keep({{}, "LogEvent", std::string(name), std::string(parameterName), value});
}

void LocalAnalytics::Keep(AnalyticsEntry entry) {
    entry.time = engine::Clock::now().ToIsoString();
    // GiveUpLog destroys the object behind this pointer, so it must not be used after that call.
    if (AnalyticsLog* log = Log())
        if (const std::string why = log->Append(entry); !why.empty())
            GiveUpLog("writing failed: " + why);
    entries_.push_back(std::move(entry));
}

AnalyticsLog* LocalAnalytics::Log() {
    // One attempt per component: after a failed opening or writing, log_ stays null and later
    // calls return here without a second warning.
    if (logTried_) return log_.get();
    logTried_ = true;
    const std::filesystem::path file = AnalyticsLog::FileBeside(engine::Prefs::Store().file());
    if (file.empty()) return nullptr;
    std::string why;
    log_ = AnalyticsLog::Open(file, why);
    if (!log_) GiveUpLog(why);
    return log_.get();
}

void LocalAnalytics::GiveUpLog(const std::string& why) {
    log_.reset();
    const std::filesystem::path file = AnalyticsLog::FileBeside(engine::Prefs::Store().file());
    engine::Log::Warning("Analytics log " + file.string() + " cannot be used (" + why +
                         "); this run's analytics are kept in memory only");
}

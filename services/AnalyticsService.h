#pragma once

#include <string_view>

#include "engine/core/Component.h"

// The analytics backend as the ads manager uses it: collection, user properties, session
// settings and named events, with or without one integer parameter.
class AnalyticsService : public engine::Component {
public:
    // The service's own standard names.
    static constexpr std::string_view kLoginEvent = "login";
    static constexpr std::string_view kSignUpMethodProperty = "sign_up_method";

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetMinimumSessionDuration(double seconds) = 0;
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, int value) = 0;
};

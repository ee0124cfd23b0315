#pragma once

#include <optional>
#include <string>

// One call the game made of the analytics service, as the local log keeps it.
struct AnalyticsEntry {
    std::string time;  // the local time of the call, "2026-12-23T08:00:00"
    std::string call;  // "LogEvent", "SetUserProperty", ...
    std::string name;  // the event or property name; empty for the session settings
    std::string text;  // the parameter name of an event, the value of a property
    std::optional<double> number;  // an event's parameter value, a duration, collection on (1) or off (0)

    bool IsEvent() const { return call == "LogEvent"; }
    // One line of the printed log: the time, the call, then its quoted texts and its number.
    std::string Line() const;
};

#include "services/AnalyticsEntry.h"

#include <cmath>

#include <nlohmann/json.hpp>

std::string AnalyticsEntry::Line() const {
    // Quoted as JSON strings, so a name with blanks (or a trailing one) reads unmistakably.
    std::string line = time + ' ' + call;
    if (!name.empty()) line += ' ' + nlohmann::json(name).dump();
    if (!text.empty()) line += ' ' + nlohmann::json(text).dump();
    // Durations, switches and event values are whole numbers: they print without a fraction.
    if (number)
        line += ' ' + (std::trunc(*number) == *number && std::abs(*number) < 1e15
                           ? std::to_string(static_cast<long long>(*number))
                           : nlohmann::json(*number).dump());
    return line;
}

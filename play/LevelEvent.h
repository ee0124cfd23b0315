#pragma once

#include <string>
#include <string_view>

// The analytics event of a level: levels 1 to 9 take the prefix ending in "_0" followed
// by the digit ("Start_Level_0" and 3), level 10 and above the other prefix followed by
// the number ("Start_Level_" and 10).
inline std::string LevelEvent(std::string_view shortPrefix, std::string_view longPrefix, int level) {
    return std::string(level <= 9 ? shortPrefix : longPrefix) + std::to_string(level);
}

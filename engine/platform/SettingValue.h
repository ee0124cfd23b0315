#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One stored setting. The alternative held is the key's type: a 32-bit integer, a
// 32-bit float or a string.
using SettingValue = std::variant<std::int32_t, float, std::string>;

struct SettingEntry {
    std::string key;
    SettingValue value;
};

}  // namespace engine

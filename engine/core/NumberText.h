#pragma once

#include <cstdio>
#include <string>

namespace engine {

// A number as log lines show it: "0.02", "-1", "nan", "inf".
inline std::string FormatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace engine

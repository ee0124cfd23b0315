#pragma once

#include <fstream>
#include <string>

namespace engine::bench {

// The process's peak resident memory so far (VmHWM), in megabytes; 0 where the system
// does not say.
inline double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

}  // namespace engine::bench

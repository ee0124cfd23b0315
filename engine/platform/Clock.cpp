#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

struct ClockState {
    bool simulated = false;
    std::int64_t setUtcTicks = 0;  // the moment SetLocal named
    double secondsSinceSet = 0.0;  // kept in seconds so that 1/60 s frames add up without drift
    double jumpSeconds = 0.0;      // real-time mode: how far Jump() moved the device's clock
};

ClockState& state() {
    static ClockState s;
    return s;
}

std::int64_t ToTicks(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(DateTime::kTicksPerSecond)));
}

std::int64_t DeviceUtcTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::kUnixEpochTicks + sinceEpoch / 100;
}

}  // namespace

DateTime Clock::utcNow() {
    const ClockState& s = state();
    const std::int64_t ticks = s.simulated ? s.setUtcTicks + ToTicks(s.secondsSinceSet)
                                           : DeviceUtcTicks() + ToTicks(s.jumpSeconds);
    return DateTime(ticks, DateTimeKind::Utc);
}

DateTime Clock::now() { return utcNow().ToLocalTime(); }

void Clock::SetLocal(const DateTime& localTime) {
    ClockState& s = state();
    s.simulated = true;
    s.setUtcTicks = localTime.ToUniversalTime().ticks();  // a Utc value is taken as the moment it names
    s.secondsSinceSet = 0.0;
}

void Clock::UseRealTime() { state() = ClockState{}; }

bool Clock::isSimulated() { return state().simulated; }

void Clock::Advance(double seconds) {
    ClockState& s = state();
    if (s.simulated) s.secondsSinceSet += seconds;
}

void Clock::Jump(double seconds) {
    ClockState& s = state();
    (s.simulated ? s.secondsSinceSet : s.jumpSeconds) += seconds;
}

}  // namespace engine

/*
 * Reads and adjusts the clocks held in the current engine's TimeState. The clocks are doubles,
 * narrowed to float only on the way out: near 100000 s neighbouring floats lie about 0.008 s
 * apart, so code that adds to or compares long times does better with TimeState itself. The
 * setters check their input and leave the old value in place when they refuse it.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {
const TimeState& t() { return Engine::current().time(); }
}  // namespace

float Time::time() { return static_cast<float>(t().inFixedTimeStep ? t().fixedTime : t().time); }
float Time::deltaTime() { return static_cast<float>(t().inFixedTimeStep ? t().fixedDeltaTime : t().deltaTime); }
float Time::fixedTime() { return static_cast<float>(t().fixedTime); }
float Time::fixedDeltaTime() { return static_cast<float>(t().fixedDeltaTime); }
void Time::setFixedDeltaTime(float seconds) {
    TimeState& clocks = Engine::current().time();
    // The finite check is needed for NaN, which compares false with everything and would pass the
    // minimum test. A step of exactly the minimum is accepted; 0.00005 is refused and logged as
    // 5e-05.
    if (!std::isfinite(seconds) || seconds < kMinimumFixedDeltaTime) {
        Log::Warning("A fixed time step of " + FormatNumber(seconds) + " s is refused: it must be at least " +
                     FormatNumber(kMinimumFixedDeltaTime) + " s; the step stays " +
                     FormatNumber(clocks.fixedDeltaTime) + " s");
        return;
    }
    clocks.fixedDeltaTime = seconds;
}
float Time::timeScale() { return static_cast<float>(t().timeScale); }
void Time::setTimeScale(float scale) {
    TimeState& clocks = Engine::current().time();
    // Zero is allowed, since it is how game time is frozen.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("A time scale of " + FormatNumber(scale) +
                     " is refused: it must be a finite number of 0 or more; the scale stays " +
                     FormatNumber(clocks.timeScale));
        return;
    }
    clocks.timeScale = scale;
}
float Time::unscaledTime() { return static_cast<float>(t().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(t().unscaledDeltaTime); }
// Reads the same clock as unscaledTime().
float Time::realtimeSinceStartup() { return static_cast<float>(t().unscaledTime); }
std::uint64_t Time::frameCount() { return t().frameCount; }
std::uint64_t Time::physicsStepCount() { return t().physicsStepCount; }
bool Time::inFixedTimeStep() { return t().inFixedTimeStep; }

}  // namespace engine

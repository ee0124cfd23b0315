#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
const TimeState& t() { return Engine::current().time(); }
}  // namespace

float Time::time() { return static_cast<float>(t().inFixedTimeStep ? t().fixedTime : t().time); }
float Time::deltaTime() { return static_cast<float>(t().inFixedTimeStep ? t().fixedDeltaTime : t().deltaTime); }
float Time::fixedTime() { return static_cast<float>(t().fixedTime); }
float Time::fixedDeltaTime() { return static_cast<float>(t().fixedDeltaTime); }
void Time::setFixedDeltaTime(float seconds) { Engine::current().time().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return static_cast<float>(t().timeScale); }
void Time::setTimeScale(float scale) { Engine::current().time().timeScale = std::max(scale, 0.0f); }
float Time::unscaledTime() { return static_cast<float>(t().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(t().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(t().unscaledTime); }
std::uint64_t Time::frameCount() { return t().frameCount; }
std::uint64_t Time::physicsStepCount() { return t().physicsStepCount; }
bool Time::inFixedTimeStep() { return t().inFixedTimeStep; }

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// The clocks of the running engine. Game time is scaled by timeScale (0 freezes it,
// and with it the physics steps); real time is not. Inside FixedUpdate and the
// physics step, time() and deltaTime() read the fixed clock and the fixed step.
// A frame advances game time by at most kMaximumDeltaTime, so it runs at most
// kMaximumDeltaTime / fixedDeltaTime fixed steps.
class Time {
public:
    static float time();
    static float deltaTime();
    static float fixedTime();
    static float fixedDeltaTime();
    // Refuses (with a warning, keeping the step it has) a step that is not finite or is
    // shorter than kMinimumFixedDeltaTime.
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    // Refuses (with a warning, keeping the scale it has) a scale that is not finite or is negative.
    static void setTimeScale(float scale);
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static std::uint64_t frameCount();
    static std::uint64_t physicsStepCount();
    static bool inFixedTimeStep();

    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kMinimumFixedDeltaTime = 0.0001f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // longest frame the game clock honours
};

// The engine's own record of the clocks (kept as doubles so long sessions stay exact).
struct TimeState {
    double time = 0.0;
    double deltaTime = 0.0;
    double fixedTime = 0.0;
    double fixedDeltaTime = Time::kDefaultFixedDeltaTime;
    double timeScale = 1.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;
    bool inFixedTimeStep = false;
};

}  // namespace engine

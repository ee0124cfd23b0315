/*
 * Decides whether a drive or brake acts at a given speed, and repairs settings that cannot be
 * used. Usable combines one rule for speeds and one for forces; IsActive relies on it to ignore
 * bad settings, while MakeUsable applies the two rules separately, so a good value survives beside
 * a bad one.
 */
#include "ride/SpeedAndForce.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace Velocor::Track {
namespace {

// Speeds this close to zero count as standing still.
constexpr float kStandingSpeed = 0.001f;

bool UsableSpeed(float speed) { return std::isfinite(speed); }
bool UsableForce(float force) { return std::isfinite(force) && force >= 0.0f; }

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void WarnReplaced(const char* what, float refused, const char* rule, float replacement, const engine::Object* context) {
    engine::Log::Warning(std::string("Refused ") + what + " " + Number(refused) + ": " + rule + "; set to " +
                             Number(replacement),
                         context);
}

}  // namespace

std::int32_t SpeedAndForce::IsActive(float forwardSpeed) const {
    if (maxForce == 0.0f || !Usable()) return 0;
    // The tolerance overlaps at zero: at -0.0005 a Forward setting still acts, and at 0.0005 a
    // Backward one does too. Both resolves the overlap to forwards.
    const bool movingForward = forwardSpeed + kStandingSpeed >= 0.0f;
    if (direction == ActDirection::Forward) return movingForward ? 1 : 0;
    if (direction == ActDirection::Backward) return forwardSpeed - kStandingSpeed <= 0.0f ? -1 : 0;
    return movingForward ? 1 : -1;
}

bool SpeedAndForce::Usable() const { return UsableSpeed(targetSpeed) && UsableForce(maxForce); }

bool SpeedAndForce::MakeUsable(const SpeedAndForce& fallback, const engine::Object* context) {
    const bool usable = Usable();
    if (!UsableSpeed(targetSpeed)) {
        WarnReplaced("target speed", targetSpeed, "not a finite number", fallback.targetSpeed, context);
        // The fallback is copied unchecked, so it has to be usable itself.
        targetSpeed = fallback.targetSpeed;
    }
    if (!UsableForce(maxForce)) {
        WarnReplaced("maximum force", maxForce, "not a finite number of 0 or more", fallback.maxForce, context);
        maxForce = fallback.maxForce;
    }
    return usable;
}

}  // namespace Velocor::Track

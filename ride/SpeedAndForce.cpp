#include "ride/SpeedAndForce.h"

namespace Velocor::Track {
namespace {

// Speeds this close to zero count as standing still.
constexpr float kStandingSpeed = 0.001f;

}  // namespace

std::int32_t SpeedAndForce::IsActive(float forwardSpeed) const {
    if (maxForce == 0.0f) return 0;
    const bool movingForward = forwardSpeed + kStandingSpeed >= 0.0f;
    if (direction == ActDirection::Forward) return movingForward ? 1 : 0;
    if (direction == ActDirection::Backward) return forwardSpeed - kStandingSpeed <= 0.0f ? -1 : 0;
    return movingForward ? 1 : -1;
}

}  // namespace Velocor::Track

// The cart's diagnostic lines: what its tracking step aimed at and how it moves.

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {
namespace {

constexpr engine::Color kHeading{1.0f, 1.0f, 1.0f};      // the cart to where it is heading
constexpr engine::Color kHeldTo{1.0f, 0.9f, 0.1f};       // where it heads to the pose on the curve
constexpr engine::Color kTangentForward{0.1f, 0.9f, 0.2f};
constexpr engine::Color kTangentUp{0.2f, 0.4f, 1.0f};
constexpr engine::Color kVelocity{0.1f, 0.9f, 0.9f};     // the velocity on the track
constexpr engine::Color kPush{1.0f, 0.2f, 0.2f};         // the drive's or brakes' push

constexpr float kAxisLength = 1.0f;
// Velocity is drawn as the way covered in this long, a push as the speed it adds in this long.
constexpr float kMotionSeconds = 0.25f;

}  // namespace

void TrackCart::RecordDebugLines(const glm::vec3& predicted, const SimpleTransform& tangent) {
    const glm::vec3 position = transform().position();
    if (DebugDrawTracking) {
        debugLines_.Add(position, predicted, kHeading);
        debugLines_.Add(predicted, tangent.position, kHeldTo);
        debugLines_.Add(tangent.position, tangent.position + tangent.forward() * kAxisLength, kTangentForward);
        debugLines_.Add(tangent.position, tangent.position + tangent.up() * kAxisLength, kTangentUp);
    }
    if (DebugDrawSpeed) {
        debugLines_.Add(position, position + GetVelocityOnTrack(&tangent) * kMotionSeconds, kVelocity);
        const float mass = cartRB->mass();
        if (mass > 0.0f) debugLines_.Add(position, position + pushedThisStep_ * (kMotionSeconds / mass), kPush);
    }
}

}  // namespace Velocor::Track

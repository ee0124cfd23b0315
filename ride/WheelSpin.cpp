/*
 * Rolls a wheel by the distance its cart covers each frame, using the cart found at Start.
 */
#include "ride/WheelSpin.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {

namespace {
constexpr float kTwoPi = 6.2831855f;
}

void WheelSpin::Start() {
    cart = gameObject().GetComponentInParent<TrackCart>();
    if (!cart) engine::Log::Warning("No parent TrackCart, cannot spin wheels", this);
}

void WheelSpin::Update() {
    if (!cart || !cart->CurrentTrack()) return;
    const engine::Transform& cartTransform = cart->transform();
    const float travelled = glm::dot(cart->GetVelocityOnTrack(), cartTransform.forward()) * engine::Time::deltaTime();
    // Distance over circumference gives turns: 0.5 units on a 0.25 radius is 0.5 / 1.571, about
    // 115 degrees.
    const float degrees = travelled / (wheelRadius * kTwoPi) * 360.0f;
    // Multiplying from the left applies the turn about the cart's world-space axis.
    transform().setRotation(engine::math::AngleAxis(degrees, cartTransform.right()) * transform().rotation());
}

}  // namespace Velocor::Track

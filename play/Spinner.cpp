/*
 * Multiplies a small yaw onto the right of the local rotation each frame, so a tilted object turns
 * about its own tilted axis.
 */
#include "play/Spinner.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

void Spinner::setDegreesPerSecond(float degrees) {
    if (!std::isfinite(degrees)) {
        engine::Log::Warning("Spinner: a spin rate that is not a finite number is ignored", this);
        return;
    }
    degreesPerSecond_ = degrees;
}

void Spinner::Update() {
    // Whole turns are dropped and the sign is kept: 450 degrees becomes 90, -450 becomes -90.
    const float turn = std::fmod(degreesPerSecond_ * engine::Time::deltaTime(), 360.0f);
    const glm::quat turned = transform().localRotation() * engine::math::AngleAxis(turn, {0.0f, 1.0f, 0.0f});
    // Renormalised every frame, so hours of turning never skew the object.
    transform().setLocalRotation(glm::normalize(turned));
}

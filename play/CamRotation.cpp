/*
 * Start puts the object on the circle in one step; Update then orbits it and corrects its radius
 * gradually, and both do nothing without a centre.
 */
#include "play/CamRotation.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

glm::vec3 CamRotation::OnCircle(const glm::vec3& position) const {
    const glm::vec3 outwards = position - center->transform().position();
    const float length = glm::length(outwards);
    return center->transform().position() + radius * (length > 0.0f ? outwards / length : glm::vec3(0.0f));
}

void CamRotation::Start() {
    if (!center) return;
    cube = center;
    transform().setPosition(OnCircle(transform().position()));
}

void CamRotation::Update() {
    if (!center) return;
    const float dt = engine::Time::deltaTime();
    const glm::vec3 pivot = center->transform().position();
    transform().setPosition(engine::math::RotateAround(transform().position(), pivot, axis, rotationSpeed * dt));
    // The orientation gets the same turn as the position, multiplied on the left so that it is
    // about the world axis; the object keeps the same side towards the centre.
    const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * dt), glm::normalize(axis));
    transform().setRotation(turn * transform().rotation());
    desiredPosition = OnCircle(transform().position());
    // At the default speeds a 0.02 s frame turns 1.6 degrees and closes at most 0.01 units of
    // radius error.
    transform().setPosition(engine::math::MoveTowards(transform().position(), desiredPosition, radiusSpeed * dt));
}

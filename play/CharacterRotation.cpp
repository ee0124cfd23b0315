/*
 * Turns the object about its own Y axis, slowly by default, or by the first finger's sideways
 * movement in frames where it moved.
 */
#include "play/CharacterRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"

void CharacterRotation::Update() {
    const float dt = engine::Time::deltaTime();
    float degrees = -0.1f * speed * dt;  // the slow spin: -0.2 degrees a second at speed 2
    if (engine::Input::touchCount() > 0) {
        const engine::Touch finger = engine::Input::GetTouch(0);
        // A resting finger leaves the slow spin on. At speed 2, a movement of 10 in a 0.02 s frame
        // turns -0.32 degrees.
        if (finger.phase == engine::TouchPhase::Moved) degrees = -0.8f * speed * finger.deltaPosition.x * dt;
    }
    transform().setLocalRotation(transform().localRotation() * engine::math::Euler({0.0f, degrees, 0.0f}));
}

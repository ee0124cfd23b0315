/*
 * Awake stores the transform that RotateWithPoint then turns every frame, each turn depending on
 * the rotation the last one left.
 */
#include "play/SplineMove_Rotation.h"

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

void SplineMove_Rotation::Awake() { ThisTransform = &transform(); }

void SplineMove_Rotation::RotateWithPoint() {
    if (!ThisTransform) return;
    const glm::quat q = ThisTransform->rotation();
    // With q.y = 0.5 and q.z = 0.1, pattern y gives (0.5, 0, 0.1) degrees.
    glm::vec3 turn{0.0f};
    switch (ChangeRotation) {
        case Rotation_Fixed::x: turn = {0.0f, q.y, q.z}; break;
        case Rotation_Fixed::y: turn = {q.y, 0.0f, q.z}; break;
        case Rotation_Fixed::z: turn = {q.y, q.z, 0.0f}; break;
    }
    ThisTransform->setRotation(q * engine::math::Euler(turn));
}

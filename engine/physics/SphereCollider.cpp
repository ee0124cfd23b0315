/*
 * Holds a sphere's radius and centre, marks the shape dirty on each change, and builds the Bullet
 * sphere on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void SphereCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) {
    const float r = radius_ * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // Negated so that a NaN radius is refused along with zero.
    if (!(r > 0.0f)) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

}  // namespace engine

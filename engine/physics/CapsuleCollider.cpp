/*
 * Turns a radius, a height and an axis into a Bullet capsule. The setters store a value and mark
 * the shape dirty, and BuildShape later reads the stored values at the scale it is given.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    MarkShapeDirty();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

void CapsuleCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) {
    const float along = std::abs(scale[direction_]);
    // A capsule's cross-section stays round, so the larger of the two sideways scales wins: radius
    // 0.5 with sideways scales 1 and 3 gives r = 1.5.
    const float across = std::max(std::abs(scale[(direction_ + 1) % 3]), std::abs(scale[(direction_ + 2) % 3]));
    const float r = radius_ * across;
    // Written as a negation so that a NaN radius also ends up without a shape.
    if (!(r > 0.0f)) return nullptr;
    // Bullet's height is the straight part between the caps; a short capsule is a sphere.
    const float straight = std::max(0.0f, height_ * along - 2.0f * r);
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

}  // namespace engine

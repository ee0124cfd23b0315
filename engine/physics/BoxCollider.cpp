#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <glm/common.hpp>

#include "engine/physics/bullet/BulletConvert.h"

namespace engine {

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) {
    const glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
    const float thinnest = std::min({half.x, half.y, half.z});
    if (!(thinnest > 0.0f)) return nullptr;
    auto box = std::make_unique<btBoxShape>(physics::ToBullet(half));
    // Bullet keeps the margin inside the box; a thin plate needs a thinner one than the default.
    box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
    return box;
}

}  // namespace engine

#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
    glm::vec3 shapeCenter() const override { return center_; }

private:
    float radius_ = 0.5f;
    glm::vec3 center_{0.0f};
};

}  // namespace engine

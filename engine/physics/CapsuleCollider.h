#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along one local axis (direction 0 = x, 1 = y, 2 = z);
// `height` is the full length, caps included.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
    glm::vec3 shapeCenter() const override { return center_; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    glm::vec3 center_{0.0f};
};

}  // namespace engine

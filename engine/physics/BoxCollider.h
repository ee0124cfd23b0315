#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, in the object's local units) around `center`.
class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& size);
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
    glm::vec3 shapeCenter() const override { return center_; }

private:
    glm::vec3 size_{1.0f};
    glm::vec3 center_{0.0f};
};

}  // namespace engine

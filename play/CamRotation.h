#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Keeps an object (a camera, a prop) on a circle round a centre and turns it round that
// centre all the time, pulling it back onto the circle at a limited speed.
class CamRotation : public engine::Component {
public:
    engine::Ref<engine::GameObject> cube;
    engine::Ref<engine::GameObject> center;  // its transform is the centre
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    glm::vec3 desiredPosition{0.0f};
    float radius = 2.0f;
    float radiusSpeed = 0.5f;
    float rotationSpeed = 80.0f;  // degrees a second

protected:
    void Start() override;
    void Update() override;

private:
    // The point of the circle on the line from the centre through `position`; the centre
    // itself when the two coincide.
    glm::vec3 OnCircle(const glm::vec3& position) const;
};

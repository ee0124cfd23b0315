#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Velocor::Track {

// A push zone: every frame the body is nearer than triggerDistance to this object, it
// gets `force` (world axes) as a continuous force.
class ReverseForce : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> thingToReverse;
    float triggerDistance = 0.0f;
    glm::vec3 force{0.0f, 0.0f, 0.0f};

protected:
    void Update() override;
};

}  // namespace Velocor::Track

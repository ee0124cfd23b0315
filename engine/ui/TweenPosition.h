#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Tween.h"

namespace engine {

// Tweens the object's local position from from to to.
class TweenPosition : public Tween {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

protected:
    void Apply(float easedFactor) override { transform().setLocalPosition(from + (to - from) * easedFactor); }
};

}  // namespace engine

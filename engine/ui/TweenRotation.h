#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Tween.h"

namespace engine {

// Tweens the object's local Euler angles (degrees) from from to to, each angle on its
// own, so 0 to 360 turns a wheel once round.
class TweenRotation : public Tween {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

protected:
    void Apply(float easedFactor) override { transform().setLocalEulerAngles(from + (to - from) * easedFactor); }
};

}  // namespace engine

#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Tween.h"

namespace engine {

// Tweens the object's local scale from from to to.
class TweenScale : public Tween {
public:
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

protected:
    void Apply(float easedFactor) override { transform().setLocalScale(from + (to - from) * easedFactor); }
};

}  // namespace engine

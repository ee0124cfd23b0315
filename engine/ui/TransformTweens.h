#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Tween.h"

namespace engine {

// A tween of one vector of the object's local transform, moved from `from` to `to`
// through the transform's setter.
template <void (Transform::*Set)(const glm::vec3&)>
class TransformTween : public Tween {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

protected:
    void Apply(float easedFactor) override { (transform().*Set)(from + (to - from) * easedFactor); }
};

// Tweens the local position.
class TweenPosition : public TransformTween<&Transform::setLocalPosition> {};

// Tweens the local Euler angles (degrees), each angle on its own, so 0 to 360 turns a
// wheel once round.
class TweenRotation : public TransformTween<&Transform::setLocalEulerAngles> {};

// Tweens the local scale; from and to start at the unit scale.
class TweenScale : public TransformTween<&Transform::setLocalScale> {
public:
    TweenScale() { from = to = glm::vec3(1.0f); }
};

}  // namespace engine

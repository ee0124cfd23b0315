#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A Ferris-wheel cabin that stays level: whatever the wheel does, it faces along the
// world's Z axis, to the side its target lies on.
class Ferris_LookAt : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetObject;  // its transform is the target
    float speed = 0.0f;

protected:
    void Update() override;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A turntable: the player turns it by dragging a finger across the screen; left alone it
// spins slowly.
class CharacterRotation : public engine::Component {
public:
    float speed = 2.0f;
    engine::Ref<engine::GameObject> target;

protected:
    void Update() override;
};

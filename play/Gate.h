#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsListener.h"

namespace engine {
class TweenRotation;
}

// A gate beside the track: its leaves swing open when the player's vehicle enters its
// volume and shut when it leaves.
class Gate : public engine::Component, public engine::PhysicsListener {
public:
    std::vector<engine::Ref<engine::TweenRotation>> gate;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Swing(const engine::Collider& other, bool open);
};

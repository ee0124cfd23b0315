#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsListener.h"

namespace engine {
class GameObject;
}

class LevelManager;

// On the vehicle: turns the arrow (the object tagged "Arrow") towards the next way-point
// marker; passing a marker (tagged "GreenPointer") moves on to the one after it.
class ArrowPointer : public engine::Component, public engine::PhysicsListener {
public:
    std::vector<engine::Ref<engine::GameObject>> ArrowtargetList;  // markers in riding order
    engine::Ref<LevelManager> levelManager;
    int localCounter = 0;
    engine::Ref<engine::GameObject> arrowPointer;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

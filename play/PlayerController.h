#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsListener.h"

class SoundController;

// On the vehicle: stars picked up along the track, and hurdles that end the ride.
class PlayerController : public engine::Component, public engine::PhysicsListener {
public:
    std::string controlType = "Buttons";
    engine::Ref<engine::GameObject> vehicleBody;  // must be tagged "Player" for any reaction
    engine::Prefab starParticlesEffect;
    engine::Ref<SoundController> soundController;
    engine::Ref<engine::GameObject> lights;
    bool OnceCall = false;  // the hurdle failure step has run

    void Delay();

protected:
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool IsPlayer() const;
};

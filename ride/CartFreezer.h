#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Velocor::Track {

class Track;
class TrackCart;

// Keeps carts standing still (their bodies kinematic) until unlockCar reaches
// unlockPoint; then lets them go and switches itself off.
class CartFreezer : public engine::Component {
public:
    std::vector<engine::Ref<TrackCart>> cartsToFreeze;
    engine::Ref<TrackCart> unlockCar;
    engine::Ref<Track> unlockPoint;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::Rigidbody>> frozen_;
};

}  // namespace Velocor::Track

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velocor::Track {

class TrackCart;

// Turns a wheel under the cart at the rate that rolls it along with the cart's speed
// along the track: forwards when the cart runs forwards, back when it runs back. The
// wheel turns about the cart's right axis and stands still while the cart is off the
// track.
class WheelSpin : public engine::Component {
public:
    float wheelRadius = 0.25f;  // world units
    engine::Ref<TrackCart> cart;  // on the wheel's object or its nearest ancestor

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Velocor::Track

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velocor::Track {

class TrackSwitcher;

// Tap-to-switch: a press of the pointer on this object's collider moves the switch on
// to its next position.
class TouchSwitch : public engine::Component {
public:
    engine::Ref<TrackSwitcher> switcher;

    // Called by the pointer layer when the player presses on this object's collider.
    void OnPointerDown();

private:
    bool warnedNoSwitcher_ = false;
};

}  // namespace Velocor::Track

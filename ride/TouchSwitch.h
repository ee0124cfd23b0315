#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Pointer.h"

namespace Velocor::Track {

class TrackSwitcher;

// Tap-to-switch: a press of the pointer on this object's collider moves the switch on
// to its next position.
class TouchSwitch : public engine::Component, public engine::MouseDownHandler {
public:
    engine::Ref<TrackSwitcher> switcher;

    // The pointer layer calls it when the player presses on this object's collider.
    void OnMouseDown() override;

private:
    bool warnedNoSwitcher_ = false;
};

}  // namespace Velocor::Track

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

// The speed slider under the player's keys and game pad, as a drag of it would be: the
// Left and Right arrows (or the "Horizontal" axis of a stick) move it at a steady rate,
// the whole range in kFullRangeSeconds of game time; the pad's right trigger
// ("RightTrigger", 0..1), pressed past kTriggerDeadZone, sets it across its range while
// held. Nothing moves while the ride is paused or the slider cannot be pressed.
class SpeedSliderKeys : public engine::Component {
public:
    static constexpr float kFullRangeSeconds = 1.5f;
    static constexpr float kTriggerDeadZone = 0.05f;

    engine::Ref<engine::Slider> slider;

protected:
    void Update() override;

private:
    // -1 (down), 0 or 1 (up): the arrows when one is held, else the horizontal axis.
    static float Direction();
    void Move(float direction);

    // Where the keys have the slider, between whole numbers too; taken afresh from the
    // slider whenever something else has moved it.
    float position_ = 0.0f;
    float lastSet_ = 0.0f;
    bool positionKnown_ = false;
};

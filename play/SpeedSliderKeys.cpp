/*
 * Each frame one input gets to move the slider: the trigger before the arrows, the arrows before
 * the stick. Update clears positionKnown_ on every path that doesn't step the slider, so the next
 * Move starts from the slider's actual value.
 */
#include "play/SpeedSliderKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "progress/RideCounters.h"

using engine::Input;

float SpeedSliderKeys::Direction() {
    const float keys = static_cast<float>(Input::GetKey("Right")) - static_cast<float>(Input::GetKey("Left"));
    if (keys != 0.0f) return keys;
    const float axis = Input::GetAxis("Horizontal");
    return std::isfinite(axis) ? std::clamp(axis, -1.0f, 1.0f) : 0.0f;
}

void SpeedSliderKeys::Update() {
    if (!slider || !slider->IsPressable() || RideCounters::isPause) {
        positionKnown_ = false;
        return;
    }
    const float low = slider->minValue();
    const float high = slider->maxValue();
    const float trigger = Input::GetAxis("RightTrigger");
    if (std::isfinite(trigger) && trigger > kTriggerDeadZone) {
        slider->DragTo(low + std::min(trigger, 1.0f) * (high - low));
        positionKnown_ = false;
        return;
    }
    const float direction = Direction();
    if (direction == 0.0f) {
        positionKnown_ = false;
        return;
    }
    Move(direction);
}

void SpeedSliderKeys::Move(float direction) {
    // Keeping the exact position lets small steps add up: on a range of 0 to 10, a 0.016 s frame
    // moves it about 0.11, which a slider rounding to whole numbers would lose.
    if (!positionKnown_ || slider->value() != lastSet_) position_ = slider->value();
    // Clamping needs ordered bounds, while the signed rate below still runs from minValue towards
    // maxValue.
    const float low = std::min(slider->minValue(), slider->maxValue());
    const float high = std::max(slider->minValue(), slider->maxValue());
    const float rate = (slider->maxValue() - slider->minValue()) / kFullRangeSeconds;
    position_ = std::clamp(position_ + direction * rate * engine::Time::deltaTime(), low, high);
    slider->DragTo(position_);
    lastSet_ = slider->value();
    positionKnown_ = true;
}

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// The model of a UI slider: a value held inside [minValue, maxValue], optionally
// whole numbers only. onValueChanged is raised with the new value whenever the value
// actually changes, whether the player dragged it or code set it; setting the value it
// already has raises nothing. Changing the range or the whole-number switch pulls the
// value back inside, which counts as a change. A NaN value is refused.
class Slider : public Component {
public:
    float value() const { return value_; }
    void setValue(float value) { set(value, true); }
    // Moves the value (clamped as always) without raising onValueChanged, for code
    // that mirrors a stored setting into the slider.
    void SetValueWithoutNotify(float value) { set(value, false); }

    float minValue() const { return minValue_; }
    void setMinValue(float minValue);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool wholeNumbers);

    Event<float> onValueChanged;

private:
    void set(float value, bool notify);
    float clamped(float value) const;

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine

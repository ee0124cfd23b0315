#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The model of a UI slider: a value held inside [minValue, maxValue], optionally
// whole numbers only. onValueChanged is raised with the new value whenever the value
// actually changes, whether the player dragged it or code set it; setting the value it
// already has raises nothing. Changing the range or the whole-number switch pulls the
// value back inside, which counts as a change. A NaN value is refused.
//
// The pointer moves it: going down on the slider or dragging sets the value from the
// pointer's place along the slider's rectangle (minValue at its left edge, maxValue at
// its right, or bottom to top when vertical).
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, BottomToTop };

    float value() const { return value_; }
    void setValue(float value) { Set(value, true); }
    // Moves the value (clamped as always) without raising onValueChanged, for code
    // that mirrors a stored setting into the slider.
    void SetValueWithoutNotify(float value) { Set(value, false); }

    float minValue() const { return minValue_; }
    void setMinValue(float minValue);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool wholeNumbers);

    Direction direction() const { return direction_; }
    void setDirection(Direction direction) { direction_ = direction; }

    // A player's drag that ends exactly at value (clamped as always), without the
    // in-between values a pointer would pass; refused, returning false, unless the
    // slider is pressable.
    bool DragTo(float value);

    Event<float> onValueChanged;

protected:
    void OnPointerDown(glm::vec2 canvasPoint) override { FollowPointer(canvasPoint); }
    void OnPointerDrag(glm::vec2 canvasPoint) override { FollowPointer(canvasPoint); }

private:
    void FollowPointer(glm::vec2 canvasPoint);
    void Set(float value, bool notify);
    float Clamped(float value) const;

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine

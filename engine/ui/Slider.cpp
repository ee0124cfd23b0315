#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::setMinValue(float minValue) {
    if (minValue_ == minValue) return;
    minValue_ = minValue;
    Set(value_, true);
}

void Slider::setMaxValue(float maxValue) {
    if (maxValue_ == maxValue) return;
    maxValue_ = maxValue;
    Set(value_, true);
}

void Slider::setWholeNumbers(bool wholeNumbers) {
    if (wholeNumbers_ == wholeNumbers) return;
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
}

float Slider::Clamped(float value) const {
    // A range set the wrong way round (on the way to its final ends) still holds.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    // Rounding first and clamping last keeps the value inside even a range whose ends
    // are not whole.
    return std::clamp(wholeNumbers_ ? std::round(value) : value, low, high);
}

bool Slider::DragTo(float value) {
    if (!IsPressable()) return false;
    setValue(value);
    return true;
}

void Slider::FollowPointer(glm::vec2 canvasPoint) {
    const Rect area = RectTransform::CanvasRectOf(gameObject());
    const int axis = direction_ == Direction::LeftToRight ? 0 : 1;
    const float span = area.size()[axis];
    if (span <= 0.0f) return;
    const float along = std::clamp((canvasPoint[axis] - area.min[axis]) / span, 0.0f, 1.0f);
    setValue(minValue_ + (maxValue_ - minValue_) * along);
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    const float next = Clamped(value);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

}  // namespace engine

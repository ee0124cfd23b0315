/*
 * Guards the fill amount and resizes an element to its sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::string& Image::spriteName() const {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string none;
    return sprite_ ? sprite_->name : none;
}

void Image::setFillAmount(float amount) {
    // NaN would pass through the clamp, as it compares false with both bounds.
    if (std::isnan(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    auto* rect = GetComponent<RectTransform>();
    if (!sprite_ || !rect) return;
    rect->SetSize(sprite_->size);
}

}  // namespace engine

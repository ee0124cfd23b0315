/*
 * Scales canvas units to the screen and finds which canvas an object is drawn on.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::setReferenceResolution(glm::vec2 resolution) {
    // The test is negated so that NaN, which fails every comparison, is refused as well.
    if (!(resolution.x >= 1.0f && resolution.y >= 1.0f)) {
        Log::Warning("Canvas: refused a reference resolution below one unit", this);
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::setMatchWidthOrHeight(float match) {
    if (std::isnan(match)) return;
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
}

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
    // A 2560x720 screen against 1280x720 gives logs of 1 and 0; at match 0.5 the result is 2^0.5,
    // about 1.41 pixels per unit.
    const float widthScale = std::log2(screen.x / referenceResolution_.x);
    const float heightScale = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(widthScale + (heightScale - widthScale) * matchWidthOrHeight_);
}

glm::vec2 Canvas::size() const { return Screen::size() / scaleFactor(); }

Canvas* Canvas::Of(const GameObject& object) {
    Canvas* outermost = nullptr;
    // Goes on to the root without stopping, so the last canvas found is the outermost.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) outermost = canvas;
    return outermost;
}

}  // namespace engine

#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Screen.h"

namespace engine {

// The root of a UI tree. Its elements are laid out in canvas coordinates: units of the
// reference resolution, origin at the lower-left corner, x right, y up. The canvas is
// scaled to the screen by scaleFactor, blending between matching the screen's width
// (matchWidthOrHeight 0) and its height (1) in log space, so a 16:9 layout keeps its
// proportions on any screen of that shape and stretches its free axis on others.
// Canvases on top of each other are drawn (and hit by the pointer) by sortOrder, the
// greater on top; at the same order the later in the hierarchy is on top.
class Canvas : public Component {
public:
    static constexpr glm::vec2 kDefaultReferenceResolution{1280.0f, 720.0f};

    glm::vec2 referenceResolution() const { return referenceResolution_; }
    // Sizes below one unit are refused.
    void setReferenceResolution(glm::vec2 resolution);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // 0..1, clamped.
    void setMatchWidthOrHeight(float match);
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per canvas unit, from the current screen size.
    float scaleFactor() const { return ScaleFactorFor(Screen::size()); }
    // Pixels per canvas unit on a screen (or picture) of that size.
    float ScaleFactorFor(glm::vec2 screenSize) const;
    // The canvas in its own units: the screen size divided by scaleFactor.
    glm::vec2 size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const { return screenPoint / scaleFactor(); }
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }

    // The canvas an object is drawn on: the top-most one among it and its ancestors
    // (a canvas nested in another one belongs to the outer one); null when none.
    static Canvas* Of(const GameObject& object);

private:
    glm::vec2 referenceResolution_ = kDefaultReferenceResolution;
    float matchWidthOrHeight_ = 0.5f;
    int sortOrder_ = 0;
};

}  // namespace engine

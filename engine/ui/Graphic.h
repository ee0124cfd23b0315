#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

// Something a UI element draws. With raycastTarget set it catches the pointer over its
// rectangle: the press goes to the nearest Selectable on its object or above it, and
// an element that only draws (a panel's backdrop) swallows the press, as on a device.
class Graphic : public Component {
public:
    // Red, green, blue, alpha in 0..1.
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    glm::vec4 color_{1.0f};
    bool raycastTarget_;
};

}  // namespace engine

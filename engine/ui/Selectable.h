#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// A UI element the player works with the pointer (a button, a slider). Pointer events
// arrive in canvas coordinates from the pointer router: down on the element under the
// pointer, drags and up to the element that took the down, click when the pointer
// comes up still over it. Only an interactable one on an active object, enabled,
// receives them; a non-interactable one lets the pointer through to what lies under it.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Enabled on an active object and interactable: what a player can press.
    bool IsPressable() const { return isActiveAndEnabled() && interactable_; }
    // Between the pointer going down on the element and coming up (or the element
    // becoming unpressable).
    bool isPressed() const { return pressed_; }

    void PointerDown(glm::vec2 canvasPoint);
    void PointerDrag(glm::vec2 canvasPoint);
    void PointerUp(glm::vec2 canvasPoint, bool overElement);

protected:
    virtual void OnPointerDown(glm::vec2 /*canvasPoint*/) {}
    virtual void OnPointerDrag(glm::vec2 /*canvasPoint*/) {}
    virtual void OnPointerUp(glm::vec2 /*canvasPoint*/) {}
    virtual void OnPointerClick() {}
    void OnDisable() override;

private:
    void Release(glm::vec2 canvasPoint);

    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine

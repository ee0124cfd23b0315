/*
 * Tracks one press from down to release. A press ends through Release whether the pointer comes
 * up, the element is disabled or it stops being interactable, and only PointerUp can add a click.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_ && pressed_) Release(glm::vec2(0.0f));
}

void Selectable::PointerDown(glm::vec2 canvasPoint) {
    if (!IsPressable() || pressed_) return;
    pressed_ = true;
    OnPointerDown(canvasPoint);
}

void Selectable::PointerDrag(glm::vec2 canvasPoint) {
    if (pressed_ && IsPressable()) OnPointerDrag(canvasPoint);
}

void Selectable::PointerUp(glm::vec2 canvasPoint, bool overElement) {
    if (!pressed_) return;
    Release(canvasPoint);
    if (overElement && IsPressable()) OnPointerClick();
}

void Selectable::Release(glm::vec2 canvasPoint) {
    // Cleared before the callback, so an OnPointerUp that disables the element does not release it
    // a second time.
    pressed_ = false;
    OnPointerUp(canvasPoint);
}

void Selectable::OnDisable() {
    if (pressed_) Release(glm::vec2(0.0f));
}

}  // namespace engine

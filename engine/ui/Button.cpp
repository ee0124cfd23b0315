/*
 * Drives a button from code through the same PointerDown and PointerUp calls the pointer uses, and
 * finds buttons by the operation names of their listeners.
 */
#include "engine/ui/Button.h"

#include "engine/core/Find.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Button::Press() {
    if (!IsPressable()) return false;
    // Taken once before any listener runs, so the press and the release share a point even if
    // onPointerDown moves the button.
    const glm::vec2 center = RectTransform::CanvasRectOf(gameObject()).center();
    PointerDown(center);
    // True reports a release over the button, which makes it a click.
    PointerUp(center, true);
    return true;
}

bool Button::Calls(std::string_view operation) const {
    return onClick.Calls(operation) || onPointerDown.Calls(operation) || onPointerUp.Calls(operation);
}

Button* Button::FindPressable(std::string_view operation) {
    for (Button* button : FindAll(operation))
        if (button->IsPressable()) return button;
    return nullptr;
}

std::vector<Button*> Button::FindAll(std::string_view operation) {
    std::vector<Button*> buttons;
    FindObjectsOfType(buttons, true);
    std::erase_if(buttons, [&](const Button* b) { return !b->Calls(operation); });
    return buttons;
}

void Button::OnPointerDown(glm::vec2) { onPointerDown.Invoke(); }
void Button::OnPointerUp(glm::vec2) { onPointerUp.Invoke(); }
void Button::OnPointerClick() { onClick.Invoke(); }

}  // namespace engine

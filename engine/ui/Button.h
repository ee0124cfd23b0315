#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/OperationEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable UI element. onClick runs when the pointer goes down and comes up over it;
// onPointerDown and onPointerUp run as the pointer goes down on it and comes up again
// (or it stops being pressable meanwhile), for buttons that act while held.
class Button : public Selectable {
public:
    OperationEvent onClick;
    OperationEvent onPointerDown;
    OperationEvent onPointerUp;

    // A whole click as a player makes it (down, up, click); refused, returning false,
    // unless the button is pressable.
    bool Press();

    // Whether any of the three events calls the operation.
    bool Calls(std::string_view operation) const;

    // The first pressable button of the loaded scenes, in hierarchy order, with a
    // listener of that operation; null when none is.
    static Button* FindPressable(std::string_view operation);
    // Every button of the loaded scenes with a listener of that operation, inactive
    // ones included, in hierarchy order: for telling why a press was refused.
    static std::vector<Button*> FindAll(std::string_view operation);

protected:
    void OnPointerDown(glm::vec2 canvasPoint) override;
    void OnPointerUp(glm::vec2 canvasPoint) override;
    void OnPointerClick() override;
};

}  // namespace engine

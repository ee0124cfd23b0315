#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// What one object under a canvas shows, for dumps and tests. Only what the object has
// is filled in: text for a Text, sprite for an Image with a sprite, fill for a Filled
// Image, the operations for a Button (click, then pointer down, then pointer up
// listeners), interactable and pressable (what a player can press now: enabled on an
// active object and interactable) for a Button or a Slider, the value for a Slider.
struct UiObjectDescription {
    std::string path;
    bool active = false;  // active in the hierarchy
    glm::vec3 scale{1.0f};  // local scale
    std::optional<std::string> text;
    std::optional<std::string> sprite;
    std::optional<float> fill;
    std::optional<std::vector<std::string>> buttonOperations;
    std::optional<bool> interactable;
    std::optional<bool> pressable;
    std::optional<float> sliderValue;
};

// Every object under a root canvas of the loaded scenes, active or not, the canvas
// objects included, in hierarchy order.
std::vector<UiObjectDescription> DescribeCanvases();

}  // namespace engine

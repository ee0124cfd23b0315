#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

// Small builders for laying out a canvas: every element is a child object with a rect
// placed by its anchors (0..1 of the parent) and its size in canvas units.
namespace uibuild {

struct Place {
    glm::vec2 anchor{0.5f};             // where in the parent the element sits
    glm::vec2 size{200.0f, 60.0f};      // in canvas units
    glm::vec2 offset{0.0f};             // from the anchor
};

// A root canvas at the game's reference resolution.
engine::GameObject& Canvas(const std::string& name, int sortOrder = 0);
// A panel that stretches over its whole parent, with a backdrop of the colour given
// (none when fully transparent).
engine::GameObject& Panel(engine::Transform& parent, const std::string& name, bool active,
                          glm::vec4 backdrop = glm::vec4(0.0f));
// An empty element at a place, for grouping.
engine::GameObject& Element(engine::Transform& parent, const std::string& name, const Place& place);
engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text,
                    const Place& place, int fontSize = 28);
engine::Image& Picture(engine::Transform& parent, const std::string& name, const Place& place, glm::vec4 color);
// A button showing `caption`, calling `call` under the operation's name.
engine::Button& Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                       const Place& place, const std::string& operation, std::function<void()> call);
engine::Slider& Slider(engine::Transform& parent, const std::string& name, const Place& place, float min,
                       float max);

}  // namespace uibuild

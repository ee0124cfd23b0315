#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "scenes/UiBuilding.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// What the menu scenes add to the UI builders: places measured from the parent's lower-left
// corner, sprites by name, and button listeners bound to a component while it exists.
namespace menuwiring {

// The sizes and colours the menus share, in canvas units.
inline constexpr glm::vec2 kWideButton{220.0f, 80.0f};
inline constexpr glm::vec2 kLabelSize{360.0f, 48.0f};
inline constexpr glm::vec4 kDialogBackdrop{0.1f, 0.1f, 0.2f, 0.95f};

// Centred at `at` from the parent's lower-left corner, in canvas units.
inline uibuild::Place At(glm::vec2 at, glm::vec2 size) { return {{0.0f, 0.0f}, size, at}; }

inline engine::SpritePtr MakeSprite(std::string name, glm::vec2 size) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name), size});
}

// A listener that calls fn on the component while it exists.
template <class T, class Fn>
std::function<void()> On(T& component, Fn fn) {
    return [target = engine::Ref<T>(component), fn] {
        if (target) fn(*target);
    };
}
// The same for an operation without arguments.
template <class T>
std::function<void()> On(T& component, void (T::*operation)()) {
    return On(component, [operation](T& target) { (target.*operation)(); });
}

// A click that also shows or hides a panel, as scene wiring does: "<panel>.SetActive(true)".
void AlsoSetsActive(engine::Button& button, engine::GameObject& panel, bool active);

}  // namespace menuwiring

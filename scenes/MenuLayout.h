#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class SoundController;

// Small builders for laying out the menus' canvases: every element is anchored at its
// parent's lower-left corner and has its centre at `at` from there, with a size, in units
// of the 1280 x 720 reference layout (a full-screen panel's corner is the canvas's).
namespace menulayout {

engine::SpritePtr MakeSprite(std::string name, glm::vec2 size);

// The root canvas of a scene, "Canvas".
engine::GameObject& MakeCanvas();
// A rectangle under parent.
engine::GameObject& Element(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size);
// A rectangle filling its parent.
engine::GameObject& FullScreen(const std::string& name, engine::Transform& parent);
engine::Text& Label(const std::string& name, engine::Transform& parent, glm::vec2 at, std::string text,
                    int fontSize = 28);
engine::Image& Picture(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size,
                       engine::SpritePtr sprite = nullptr);
// A pressable picture whose click calls `call`, registered as `operation`.
engine::Button& ButtonAt(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size,
                         const std::string& operation, std::function<void()> call);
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

// The game's one audio controller with its clips, "SoundController"; a copy in a later
// scene removes itself.
SoundController& MakeSoundController();

}  // namespace menulayout

#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

// A picture an Image shows, known by its name and its size in pixels.
struct Sprite {
    std::string name;
    glm::vec2 size{0.0f};
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine

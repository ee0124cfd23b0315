#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

// Pixels made at run time (engine/render/Picture.h); the UI only hands them on to the
// painter that draws them.
struct Picture;

// A picture an Image shows, known by its name and its size in pixels. A sprite made at
// run time (a downloaded icon) carries its pixels and is drawn with them; one without
// is drawn as its Image's colour.
struct Sprite {
    std::string name;
    glm::vec2 size{0.0f};
    std::shared_ptr<const Picture> picture{};
    // The sprite's origin, as a fraction of its size from its bottom-left corner.
    glm::vec2 pivot{0.5f};
    // How many of its pixels make one unit of the scene.
    float pixelsPerUnit = 100.0f;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine

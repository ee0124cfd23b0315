#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The size of the screen (or window) in pixels, origin at its lower-left corner. The
// window driver sets it; headless runs keep the default, which matches the canvases'
// usual reference resolution so canvas and screen coordinates coincide.
class Screen {
public:
    static constexpr glm::vec2 kDefaultSize{1280.0f, 720.0f};

    static glm::vec2 size();
    // Sizes below one pixel are refused.
    static void setSize(glm::vec2 pixels);
};

}  // namespace engine

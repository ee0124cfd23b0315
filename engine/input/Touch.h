#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where a finger on the screen is in its life, as one frame sees it.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during a frame, in screen pixels (origin at the lower-left
// corner). deltaPosition is how far it moved since the previous frame that saw it.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine

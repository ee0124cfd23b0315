#pragma once

#include <glm/vec3.hpp>

namespace Velocor::Track {

// Where a track curve is at a parameter, and which way it is heading there.
struct Moment {
    glm::vec3 pos{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // a short step along the curve, not normalised
};

}  // namespace Velocor::Track

#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// The space a camera sees, as six planes facing inwards, taken from its view-projection
// matrix (clip depth -1 to 1, as in OpenGL).
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the box lies wholly outside one of the planes: a box that may be
    // seen is kept, as are a few near the corners that are not.
    bool MayContain(const Bounds& box) const;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace engine

#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A box lined up with the axes, as its centre and its half size along each axis.
struct Bounds {
    glm::vec3 centre{0.0f};
    glm::vec3 extents{0.0f};

    // The smallest box around the points; all zero for none.
    static Bounds Around(std::span<const glm::vec3> points);
    // The box lined up with the new axes around this box moved by the matrix.
    Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine

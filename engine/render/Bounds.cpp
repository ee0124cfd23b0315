#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::Around(std::span<const glm::vec3> points) {
    if (points.empty()) return {};
    glm::vec3 low = points.front(), high = points.front();
    for (const glm::vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // Each new half size is the sum of the old ones, each scaled by how far its axis
    // reaches along the new one.
    const glm::mat3 linear(matrix);
    const glm::mat3 reach(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
    return {glm::vec3(matrix * glm::vec4(centre, 1.0f)), reach * extents};
}

}  // namespace engine

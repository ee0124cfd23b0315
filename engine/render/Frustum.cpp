#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // A point is inside when -w <= x, y, z <= w in clip space: each side of that is one
    // row of the matrix plus or minus the last row.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[axis * 2] = rows[3] + rows[axis];
        planes_[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::MayContain(const Bounds& box) const {
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        const float distance = glm::dot(normal, box.centre) + plane.w;
        const float radius = glm::dot(glm::abs(normal), box.extents);
        if (distance + radius < 0.0f) return false;
    }
    return true;
}

}  // namespace engine

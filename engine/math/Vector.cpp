#include "engine/math/Vector.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine::math {
namespace {
// Below this squared length a normal carries no usable direction.
constexpr float kZeroSquaredLength = 1e-15f;
}  // namespace

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float squaredDistance = glm::dot(delta, delta);
    if (squaredDistance == 0.0f || (maxDelta >= 0.0f && squaredDistance <= maxDelta * maxDelta)) return target;
    return current + delta * (maxDelta / std::sqrt(squaredDistance));
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    // atan2 of sine and cosine stays accurate near 0 and 180, where acos of a dot does not.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

glm::vec3 Project(const glm::vec3& vector, const glm::vec3& onNormal) {
    const float squaredLength = glm::dot(onNormal, onNormal);
    if (squaredLength < kZeroSquaredLength) return glm::vec3(0.0f);
    return onNormal * (glm::dot(vector, onNormal) / squaredLength);
}

glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal) {
    return vector - Project(vector, planeNormal);
}

}  // namespace engine::math

#include "play/Ferris_LookAt.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

void Ferris_LookAt::Update() {
    if (!targetObject) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 toTarget = targetObject->transform().position() - p;
    const float length = glm::length(toTarget);
    const glm::vec3 v = p + (length > 0.0f ? toTarget / length : glm::vec3(0.0f));
    // Only the sign of v.z matters: the cabin faces world +Z or -Z, or keeps no turn at 0.
    const glm::quat facing = v.z > 0.0f   ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                             : v.z < 0.0f ? engine::math::LookRotation({0.0f, 0.0f, -1.0f})
                                          : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    transform().setRotation(facing);
}

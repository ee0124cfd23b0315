#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

namespace engine::physics {

// Position and rotation of an object in some frame, with the product of the scales of
// its chain. Computed from the local values alone, so that the same hierarchy always
// gives bit-identical results: the physics layer compares poses exactly to notice that
// game code moved something.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    bool operator==(const Pose&) const = default;
};

// Pose of t relative to some ancestor of it, `frame`, or to the world.
Pose PoseInFrame(const Transform& t, const Transform* frame);

// Pose of t relative to `frame` (one of its ancestors; the world when null). The scale
// is always the full lossy scale of t. Inline for the commonest case, a body at the root.
inline Pose PoseOf(const Transform& t, const Transform* frame = nullptr) {
    if (!t.parent() && !frame) return {t.localPosition(), t.localRotation(), t.localScale()};
    return PoseInFrame(t, frame);
}

}  // namespace engine::physics

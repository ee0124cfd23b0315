#pragma once

#include <limits>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    // The rigid body's transform, or the collider's when it has no body.
    Transform& transform() const;
};

// Queries and pair-wise settings of the current physics world.
class Physics {
public:
    // Stops (or restores) contacts between two colliders. The setting lives on the
    // colliders: it survives shape rebuilds, re-enabling and new worlds, and ends when
    // either is destroyed. Bullet filters whole bodies, so the colliders of a rigid body
    // stop touching another collider only once all of them ignore it (the cart ignores
    // the track with all of its colliders).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // Every collider the ray meets within maxDistance, triggers included, once each at its
    // nearest hit, nearest first.
    // Colliders the ray starts inside are not reported. Empty without a world.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = std::numeric_limits<float>::infinity());
    // The same into the caller's buffer (emptied first), which keeps its storage from ray
    // to ray: a query then allocates nothing once the buffer has held its most hits.
    static void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::vector<RaycastHit>& hits);
};

}  // namespace engine

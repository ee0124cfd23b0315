#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/CapsuleCollider.h"

namespace engine {

// The body of a walking character: an upright capsule (radius, full height and centre
// in the object's frame, as a CapsuleCollider along y) that the game moves and physics
// never does. Give its object no Rigidbody: the capsule is then a solid shape placed
// wherever the object is, which rolling and falling bodies bump into and rays hit.
//
// Move carries the object by the given offset as it stands; it does not stop at walls
// or slide along them, so a walking game sweeps the way itself before moving.
class CharacterController : public CapsuleCollider {
public:
    // World-space offset.
    void Move(const glm::vec3& delta);
};

}  // namespace engine

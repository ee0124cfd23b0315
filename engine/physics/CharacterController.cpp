/*
 * Moves by writing the object's transform; the collision shape follows at the next sync.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Transform.h"

namespace engine {

void CharacterController::Move(const glm::vec3& delta) { transform().setPosition(transform().position() + delta); }

}  // namespace engine

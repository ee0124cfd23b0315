/*
 * Pushes the body in each frame it is strictly inside the radius, so a triggerDistance of 0 never
 * pushes.
 */
#include "ride/ReverseForce.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Velocor::Track {

void ReverseForce::Update() {
    engine::Rigidbody* body = thingToReverse.get();
    if (!body) return;
    if (glm::distance(body->transform().position(), transform().position()) < triggerDistance) body->AddForce(force);
}

}  // namespace Velocor::Track

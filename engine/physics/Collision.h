#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact between two colliders as seen from one of them: everything here describes
// the other side.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the rigid body the other collider belongs to, if any
    // Deepest point of the contact when it began, and the contact normal there, pointing
    // from the other collider towards this side. Zero in exit events.
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};

    // The other rigid body's object, or the other collider's when it has no body.
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine

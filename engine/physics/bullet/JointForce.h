#pragma once

// What a joint's constraint pushed its two bodies with in the last step it was solved in,
// as the constraint solver (BulletParts.h) reports it: the constraint's user pointer
// names the report. Internal to the physics layer; free of Bullet so Joint.h can hold it.
#include <glm/vec3.hpp>

namespace engine::physics {

struct JointForce {
    // The constraint's user type that marks its user pointer as a JointForce.
    static constexpr int kConstraintType = 0x4A46;  // "JF"

    glm::vec3 onFirst{0.0f};   // on the constraint's first body (Bullet's body A)
    glm::vec3 onSecond{0.0f};  // on its second
};

}  // namespace engine::physics

#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds its body in the pose it has relative to the connected body (or the world) when
// the joint is built: Bullet's btFixedConstraint. Note that it takes every load, the
// body's weight included, so a break force below the weight breaks it at once.
class FixedJoint : public Joint {
protected:
    std::unique_ptr<btGeneric6DofSpring2Constraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                     const btTransform& frameA,
                                                                     const btTransform& frameB) const override;
    void ApplyLimits(btGeneric6DofSpring2Constraint& constraint) const override;
};

}  // namespace engine

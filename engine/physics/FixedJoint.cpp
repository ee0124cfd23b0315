/*
 * Supplies the two steps Joint builds with: CreateConstraint makes the constraint, then
 * ApplyLimits locks it.
 */
#include "engine/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

namespace engine {

std::unique_ptr<btGeneric6DofSpring2Constraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                           const btTransform& frameA,
                                                                           const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

void FixedJoint::ApplyLimits(btGeneric6DofSpring2Constraint& constraint) const {
    // Axes 0 to 2 are linear, 3 to 5 angular. Equal bounds make LimitAxis choose kLockedErp, 0.8
    // instead of 0.2.
    for (int axis = 0; axis < 6; ++axis) LimitAxis(constraint, axis, 0.0f, 0.0f);
}

}  // namespace engine

#pragma once

// The places where the physics layer bends Bullet's defaults. Internal.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::physics {

// Narrow phase: skips pairs of objects whose colliders all ignore each other
// (Physics::IgnoreCollision). Continuous collision asks the same question.
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Broad phase: the group table of CollisionFilter.h, and no pairs inside one rigid body
// (a body's own trigger volumes never overlap the body).
struct OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's solver, with each joint's force of the step reported to the joint's own
// JointForce (a constraint marked with JointForce::kConstraintType). Bullet's report
// (btJointFeedback) works out the torques as well, which no joint reads, and divides by
// the step four times a row.
class ConstraintSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;

private:
    void ReportJointForces(btScalar timeStep);
};

// Two changes to the dynamics world:
// - Bullet normally derives a kinematic body's velocity from its last two poses; ours
//   keep the velocity the game gave them for the step (see Rigidbody).
// - Bullet's continuous collision clamps only bodies with a convex shape, and ours are
//   compounds: the same clamping (a swept sphere stops the step's motion at the first
//   hit) is done here for every body with a swept radius.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void saveKinematicState(btScalar) override {}
    void integrateTransforms(btScalar timeStep) override;

private:
    // The fraction of the step's motion the body may make before its sphere hits.
    btScalar SweptFraction(btRigidBody& body, const btTransform& predicted);
};

}  // namespace engine::physics

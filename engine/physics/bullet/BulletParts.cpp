#include "engine/physics/bullet/BulletParts.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/JointForce.h"
#include "engine/physics/bullet/ObjectOwner.h"

namespace engine::physics {

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // The ignore lists first: most pairs are turned down from the objects' notes alone, and
    // the ignored ones need not ask Bullet at all.
    return !ObjectOwner::Ignored(*a, *b) && btCollisionDispatcher::needsCollision(a, b);
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    // Only a body's own objects can share its body: one without a body ends the question.
    constexpr int kWithoutBody = filter::kStatic | filter::kStaticTrigger;
    if (((a->m_collisionFilterGroup | b->m_collisionFilterGroup) & kWithoutBody) != 0) return true;
    const Rigidbody* bodyA = ObjectOwner::BodyOf(*static_cast<const btCollisionObject*>(a->m_clientObject));
    const Rigidbody* bodyB = ObjectOwner::BodyOf(*static_cast<const btCollisionObject*>(b->m_clientObject));
    return !bodyA || bodyA != bodyB;
}

btScalar ConstraintSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                         const btContactSolverInfo& info) {
    ReportJointForces(info.m_timeStep);  // before Bullet empties the rows
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

// A constraint's rows lie together: each constraint's are summed, then its report is
// written whole, so that the joints' memory is only written to. A joint not solved this
// step keeps the report of the last step it was.
void ConstraintSolver::ReportJointForces(btScalar timeStep) {
    const btScalar perSecond = 1.0f / timeStep;
    const int rows = m_tmpSolverNonContactConstraintPool.size();
    for (int first = 0, end = 0; first < rows; first = end) {
        void* constraintOfRows = m_tmpSolverNonContactConstraintPool[first].m_originalContactPoint;
        btVector3 onFirst(0, 0, 0);
        btVector3 onSecond(0, 0, 0);
        for (end = first; end < rows; ++end) {
            const btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[end];
            if (row.m_originalContactPoint != constraintOfRows) break;
            onFirst += row.m_contactNormal1 * row.m_appliedImpulse;
            onSecond += row.m_contactNormal2 * row.m_appliedImpulse;
        }
        auto& constraint = *static_cast<btTypedConstraint*>(constraintOfRows);
        if (constraint.getUserConstraintType() != JointForce::kConstraintType) continue;
        auto& report = *static_cast<JointForce*>(constraint.getUserConstraintPtr());
        report.onFirst = ToGlm(onFirst * constraint.getRigidBodyA().getLinearFactor() * perSecond);
        report.onSecond = ToGlm(onSecond * constraint.getRigidBodyB().getLinearFactor() * perSecond);
    }
}

namespace {

// What Bullet's own sweep callback does: no hits on itself, on objects its filters or
// IgnoreCollision keep it from, on triggers, or against a motion leaving the surface.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(btRigidBody& me, btDispatcher& dispatcher, btOverlappingPairCache& pairs, btScalar allowedPenetration,
                  const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          me(me),
          dispatcher(dispatcher),
          pairs(pairs),
          allowedPenetration(allowedPenetration) {
        m_collisionFilterGroup = me.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = me.getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &me || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (!pairs.needsBroadphaseCollision(proxy, me.getBroadphaseHandle())) return false;
        // The cheap question first: a trigger on the way stops nothing.
        return dispatcher.needsResponse(&me, other) && dispatcher.needsCollision(&me, other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        if (hit.m_hitCollisionObject == &me || !hit.m_hitCollisionObject->hasContactResponse()) return 1.0f;
        if (hit.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(hit, normalInWorldSpace);
    }

    btRigidBody& me;
    btDispatcher& dispatcher;
    btOverlappingPairCache& pairs;
    btScalar allowedPenetration;
};

}  // namespace

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1.0f);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.predictIntegratedTransform(timeStep, predicted);
        const btScalar motion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
        if (getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() > 0.0f &&
            body.getCcdSquareMotionThreshold() < motion) {
            const btScalar fraction = SweptFraction(body, predicted);
            if (fraction < 1.0f) {
                body.setHitFraction(fraction);
                body.predictIntegratedTransform(timeStep * fraction, predicted);
                body.setHitFraction(0.0f);
            }
        }
        body.proceedToTransform(predicted);
    }
}

btScalar DynamicsWorld::SweptFraction(btRigidBody& body, const btTransform& predicted) {
    const btSphereShape sphere(body.getCcdSweptSphereRadius());
    SweepCallback hits(body, *getDispatcher(), *getBroadphase()->getOverlappingPairCache(),
                       getDispatchInfo().m_allowedCcdPenetration, body.getWorldTransform().getOrigin(),
                       predicted.getOrigin());
    btTransform to = predicted;
    to.setBasis(body.getWorldTransform().getBasis());
    convexSweepTest(&sphere, body.getWorldTransform(), to, hits);
    return hits.hasHit() ? hits.m_closestHitFraction : 1.0f;
}

}  // namespace engine::physics

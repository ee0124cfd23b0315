#include "engine/physics/bullet/BulletParts.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/JointForce.h"
#include "engine/physics/bullet/ObjectOwner.h"

namespace engine::physics {

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return btCollisionDispatcher::needsCollision(a, b) && !ObjectOwner::Ignored(*a, *b);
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

// A constraint's rows lie together, so its report starts again at its first row; a joint
// not solved this step keeps the report of the last step it was.
void ConstraintSolver::ReportJointForces(btScalar timeStep) {
    const btScalar perSecond = 1.0f / timeStep;
    btTypedConstraint* constraint = nullptr;
    JointForce* report = nullptr;
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
        const btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
        if (row.m_originalContactPoint != constraint) {
            constraint = static_cast<btTypedConstraint*>(row.m_originalContactPoint);
            report = constraint->getUserConstraintType() == JointForce::kConstraintType
                         ? static_cast<JointForce*>(constraint->getUserConstraintPtr())
                         : nullptr;
            if (report) *report = {};
        }
        if (!report) continue;
        const btScalar force = row.m_appliedImpulse * perSecond;
        report->onFirst += ToGlm(row.m_contactNormal1 * constraint->getRigidBodyA().getLinearFactor() * force);
        report->onSecond += ToGlm(row.m_contactNormal2 * constraint->getRigidBodyB().getLinearFactor() * force);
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

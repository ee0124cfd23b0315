#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// How much of a locked axis's error is corrected per step. Bullet's default (the
// solver's 0.2) lets a held cart lag visibly behind its guide.
constexpr float kLockedErp = 0.8f;
// Ranged limits keep Bullet's 0.2: with more, its limit rows settle short of the limit
// (a 0.5 stop hit at 2 units/s rests at 0.48 with 0.8).
constexpr float kLimitErp = 0.2f;
// Bullet's ranged limits turn to nonsense with an infinite side; this is as good as none.
constexpr float kFarLimit = 1e6f;

}  // namespace

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::OnEnable() {
    if (PhysicsWorld::exists()) PhysicsWorld::current().Add(*this);
}

void Joint::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    frameDirty_ = true;
}

void Joint::setBreakForce(float force) {
    if (std::isnan(force)) {  // infinity is a joint that never breaks
        guard_.Refuse(*this, "Joint breakForce", "is not a number");
        return;
    }
    breakForce_ = force;
    limitsDirty_ = true;
}

glm::vec3 Joint::currentForce() const {
    if (!constraint_) return glm::vec3(0.0f);
    return builtSwapped_ ? force_.onSecond : force_.onFirst;
}

// --- called by the world ---

void Joint::Sync() {
    if (broken_ || (constraint_ && !frameDirty_ && !limitsDirty_)) return;
    Rigidbody* own = gameObject().GetComponent<Rigidbody>();
    if (!own) {
        if (!warnedNoBody_) Log::Warning("A joint needs a rigid body on its own object", this);
        warnedNoBody_ = true;
        return;
    }
    Rigidbody* connected = connectedBody_.get();
    // Wait for both bodies to be in the world.
    if (!own->bulletBody() || (connected && !connected->bulletBody()) || connected == own) {
        Release();
        return;
    }
    if (frameDirty_ || !constraint_)
        Build(*own, connected);
    else
        ApplySettings();
}

void Joint::Build(Rigidbody& own, Rigidbody* connected) {
    btRigidBody& a = *own.bulletBody();
    btRigidBody& b = connected ? *connected->bulletBody() : btTypedConstraint::getFixedBody();
    const btTransform& poseA = a.getWorldTransform();
    const btTransform poseB = connected ? b.getWorldTransform() : btTransform::getIdentity();

    const btTransform frameA(physics::ToBullet(axesRotation()), physics::ToBullet(own.scale() * anchorPoint()));
    const btVector3 anchorWorld = poseA * frameA.getOrigin();
    btVector3 connectedWorld = anchorWorld;
    if (const auto point = connectedAnchorPoint()) {
        connectedWorld = connected ? poseB * physics::ToBullet(connected->scale() * *point) : physics::ToBullet(*point);
    } else {
        const glm::vec3 local = physics::ToGlm(poseB.invXform(anchorWorld));
        ConnectedAnchorMeasured(connected ? local / connected->scale() : local);
    }
    // Both frames face the same way now, so the angular axes hold the present rotation.
    const btTransform frameB(poseB.getBasis().transpose() * poseA.getBasis() * frameA.getBasis(),
                             poseB.invXform(connectedWorld));

    const bool swap = swapsBodies();
    btRigidBody& first = swap ? b : a;
    btRigidBody& second = swap ? a : b;
    const btTransform& firstFrame = swap ? frameB : frameA;
    const btTransform& secondFrame = swap ? frameA : frameB;
    if (constraint_ && builtA_ == &first && builtB_ == &second) {
        constraint_->setFrames(firstFrame, secondFrame);  // re-anchored in place
    } else {
        Release();
        constraint_ = CreateConstraint(first, second, firstFrame, secondFrame);
        constraint_->setUserConstraintType(physics::JointForce::kConstraintType);
        constraint_->setUserConstraintPtr(&force_);
        world_->bullet().addConstraint(constraint_.get(), true);  // joined bodies do not collide
        builtA_ = &first;
        builtB_ = &second;
        joinedOwn_ = &own;
        joinedConnected_ = connected;
        own.AddJoint(*this);
        if (connected) connected->AddJoint(*this);
    }
    builtSwapped_ = swap;
    frameDirty_ = false;
    ApplySettings();
}

void Joint::ApplySettings() {
    if (!constraint_) return;
    ApplyLimits(*constraint_);
    // Bullet compares the impulse of each row in one step with this threshold.
    constraint_->setBreakingImpulseThreshold(std::isinf(breakForce_) ? SIMD_INFINITY
                                                                     : breakForce_ * world_->stepLength());
    limitsDirty_ = false;
    builtA_->activate();
    builtB_->activate();
}

void Joint::LimitAxis(btGeneric6DofSpring2Constraint& constraint, int axis, float lower, float upper) {
    constraint.setLimit(axis, std::clamp(lower, -kFarLimit, kFarLimit), std::clamp(upper, -kFarLimit, kFarLimit));
    // Per-axis ERP takes effect only when set with the axis named.
    constraint.setParam(BT_CONSTRAINT_STOP_ERP, lower == upper ? kLockedErp : kLimitErp, axis);
}

bool Joint::CheckBroken(float& force) {
    if (!constraint_ || constraint_->isEnabled()) return false;
    force = glm::length(currentForce());
    Release();
    broken_ = true;
    return true;
}

void Joint::BodyLeft() { Release(); }

void Joint::Release() {
    if (constraint_) world_->bullet().removeConstraint(constraint_.get());
    constraint_.reset();
    builtA_ = builtB_ = nullptr;
    for (Rigidbody* joined : {joinedOwn_, joinedConnected_})
        if (joined) joined->RemoveJoint(*this);
    joinedOwn_ = joinedConnected_ = nullptr;
    frameDirty_ = true;
}

}  // namespace engine

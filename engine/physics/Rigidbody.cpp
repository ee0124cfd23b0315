#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/core/Transform.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/Joint.h"
#include "engine/physics/bullet/ObjectOwner.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Slower than this (units/s, rad/s) for two seconds, a body falls asleep. Bullet's own
// defaults (0.8, 1.0) would put a cart crawling up a lift to sleep.
constexpr float kLinearSleepSpeed = 0.1f;
constexpr float kAngularSleepSpeed = 0.1f;
constexpr float kMinimumMass = 1e-7f;

// Bullet scales velocity by (1 - damping)^dt each step; this damping makes that factor
// 1 / (1 + drag·dt), the usual game-engine drag.
float DampingFor(float drag, float dt) {
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    if (PhysicsWorld::exists()) PhysicsWorld::current().Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::setMass(float mass) {
    if (!guard_.Accept(mass, *this, "Rigidbody mass")) return;
    if (mass < 0.0f) {
        guard_.Refuse(*this, "Rigidbody mass", "is negative");
        return;
    }
    mass_ = std::max(mass, kMinimumMass);
    if (body_) ApplyMass();
}

void Rigidbody::setDrag(float drag) {
    if (!guard_.Accept(drag, *this, "Rigidbody drag")) return;
    drag_ = std::max(drag, 0.0f);
    if (body_) ApplyDamping();
}

void Rigidbody::setAngularDrag(float drag) {
    if (!guard_.Accept(drag, *this, "Rigidbody angularDrag")) return;
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) ApplyDamping();
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (body_) ApplyGravity();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    hasTargetPosition_ = hasTargetRotation_ = velocityGiven_ = moving_ = false;
    if (!body_) return;
    // Bullet files static, kinematic and dynamic bodies apart: leave and join again.
    RemoveFromWorld();
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    ApplyMass();
    AddToWorld();
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    if (body_) ApplyContinuous();
}

void Rigidbody::setNeverSleep(bool never) {
    neverSleep_ = never;
    if (body_) ApplyActivation();
}

glm::vec3 Rigidbody::velocity() const { return body_ ? physics::ToGlm(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    if (!guard_.Accept(velocity, *this, "Rigidbody velocity")) return;
    velocity_ = velocity;
    if (!body_) return;
    body_->setLinearVelocity(physics::ToBullet(velocity));
    if (isKinematic_)
        velocityGiven_ = true;
    else if (velocity != glm::vec3(0.0f))
        KeepAwake();
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? physics::ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
    if (!guard_.Accept(velocity, *this, "Rigidbody angularVelocity")) return;
    angularVelocity_ = velocity;
    if (!body_) return;
    body_->setAngularVelocity(physics::ToBullet(velocity));
    if (isKinematic_)
        velocityGiven_ = true;
    else if (velocity != glm::vec3(0.0f))
        KeepAwake();
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!body_) return velocity_ + glm::cross(angularVelocity_, worldPoint - transform().position());
    const btVector3 offset = physics::ToBullet(worldPoint) - body_->getCenterOfMassPosition();
    return physics::ToGlm(body_->getVelocityInLocalPoint(offset));
}

void Rigidbody::AddForce(const glm::vec3& force) {
    if (!guard_.Accept(force, *this, "Rigidbody force")) return;
    if (!body_ || isKinematic_) return;
    KeepAwake();  // a sleeping Bullet body would keep the force and not move
    body_->applyCentralForce(physics::ToBullet(force));
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition) {
    if (!guard_.Accept(force, *this, "Rigidbody force") ||
        !guard_.Accept(worldPosition, *this, "Rigidbody force position"))
        return;
    if (!body_ || isKinematic_) return;
    KeepAwake();
    body_->applyForce(physics::ToBullet(force), physics::ToBullet(worldPosition) - body_->getCenterOfMassPosition());
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_ || neverSleep_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!guard_.Accept(position, *this, "Rigidbody position")) return;
    if (!isKinematic_) {
        transform().setPosition(position);
        return;
    }
    targetPosition_ = position;
    hasTargetPosition_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!guard_.Accept(rotation, *this, "Rigidbody rotation")) return;
    if (!isKinematic_) {
        transform().setRotation(rotation);
        return;
    }
    targetRotation_ = rotation;
    hasTargetRotation_ = true;
}

void Rigidbody::TeleportTo(const Rigidbody& other) {
    transform().setPositionAndRotation(other.transform().position(), other.transform().rotation());
    if (!body_ || !other.body_) return;
    SetBodyPose(other.body_->getWorldTransform(), other.bodyRotation_);
    if (!isKinematic_) KeepAwake();
    MarkBoundsStale();
    TakePose();  // the world must not rebuild the pose from the Transform
}

// --- called by the world ---

void Rigidbody::Create() {
    compound_ = std::make_unique<btCompoundShape>(false, 0);
    TakePose();
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    physics::ObjectOwner::Set(*body_, *this);
    SetBodyPose(pose_.position, pose_.rotation);
    body_->setSleepingThresholds(kLinearSleepSpeed, kAngularSleepSpeed);
    body_->setLinearVelocity(physics::ToBullet(isKinematic_ ? glm::vec3(0.0f) : velocity_));
    body_->setAngularVelocity(physics::ToBullet(isKinematic_ ? glm::vec3(0.0f) : angularVelocity_));
    compoundDirty_ = true;  // colliders attach at the next sync
    ApplyMass();
    ApplyDamping();
    ApplyContinuous();
    AddToWorld();
}

void Rigidbody::Release() {
    if (!body_) return;
    // Each joint lets go of both its bodies, taking itself off this list.
    while (!joints_.empty()) joints_.back()->BodyLeft();
    for (Collider* collider : colliders_) collider->BodyLeft();
    colliders_.clear();
    children_.clear();
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    RemoveFromWorld();
    if (boundsStale_) world_->UnlistStaleBounds(*this);
    boundsStale_ = false;
    body_.reset();
    compound_.reset();
    moving_ = false;
}

void Rigidbody::TakePose() {
    pose_ = physics::PoseOf(transform());
    poseVersion_ = transform().worldVersion();
}

void Rigidbody::PullPose() {
    const std::uint64_t version = transform().worldVersion();
    if (version == poseVersion_) return;
    poseVersion_ = version;
    const physics::Pose pose = physics::PoseOf(transform());
    if (pose.position != pose_.position || pose.rotation != pose_.rotation) {
        SetBodyPose(pose.position, pose.rotation);  // moved by game code: teleport
        if (!isKinematic_) KeepAwake();
        MarkBoundsStale();
    }
    if (pose.scale != pose_.scale)
        for (Collider* collider : colliders_) collider->BodyRescaled();  // their frames and shapes scale with it
    pose_ = pose;
}

void Rigidbody::PrepareStep(float dt) {
    if (!isKinematic_) return;
    btVector3 linear(0, 0, 0);
    btVector3 angular(0, 0, 0);
    if (hasTargetPosition_ || hasTargetRotation_) {
        // In quaternions: the turn the short way round, without the matrix inverse of
        // Bullet's transform version.
        const btTransform& from = body_->getWorldTransform();
        const btQuaternion fromRotation = physics::ToBullet(bodyRotation_);
        const btVector3 toPosition = hasTargetPosition_ ? physics::ToBullet(targetPosition_) : from.getOrigin();
        const btQuaternion toRotation =
            hasTargetRotation_ ? physics::ToBullet(glm::normalize(targetRotation_)) : fromRotation;
        btTransformUtil::calculateVelocityQuaternion(from.getOrigin(), toPosition, fromRotation, toRotation, dt, linear,
                                                     angular);
        targetPosition_ = physics::ToGlm(toPosition);
        targetRotation_ = physics::ToGlm(toRotation);
        moving_ = true;
    } else if (velocityGiven_) {
        linear = body_->getLinearVelocity();
        angular = body_->getAngularVelocity();
    }
    body_->setLinearVelocity(linear);
    body_->setAngularVelocity(angular);
    hasTargetPosition_ = hasTargetRotation_ = velocityGiven_ = false;
}

void Rigidbody::FinishStep() {
    if (isKinematic_) {
        if (!moving_) return;
        moving_ = false;
        SetBodyPose(targetPosition_, targetRotation_);
        transform().setPositionAndRotation(targetPosition_, targetRotation_);
    } else {
        const btTransform& t = body_->getWorldTransform();
        bodyRotation_ = physics::ToGlm(t.getRotation());
        transform().setPositionAndRotation(physics::ToGlm(t.getOrigin()), bodyRotation_);
    }
    // Bullet took the bounds as the step began, before it moved the body; it moves only
    // the bodies that are awake.
    if (isKinematic_ || body_->isActive()) MarkBoundsStale();
    // What the Transform reads back, so that the next step does not mistake it for a move.
    TakePose();
}

// --- told by the colliders and joints ---

void Rigidbody::AddCollider(Collider& collider) {
    colliders_.push_back(&collider);
    if (!collider.isTrigger()) compoundDirty_ = true;
}

void Rigidbody::RemoveCollider(Collider& collider) {
    std::erase(colliders_, &collider);
    if (HoldsInCompound(collider)) ClearCompound();  // rebuilt without it before the next step
}

void Rigidbody::ColliderShapeGoing(Collider& collider) {
    if (HoldsInCompound(collider)) ClearCompound();
}

void Rigidbody::ColliderShapeBuilt(Collider& collider) {
    if (!collider.isTrigger()) compoundDirty_ = true;
}

void Rigidbody::ColliderMoved(Collider& collider) {
    if (compoundDirty_) return;  // the rebuild places it
    const int child = ChildIndexOf(collider);
    if (child < 0) return;
    if (body_->getCollisionShape() == compound_.get())
        compound_->updateChildTransform(child, physics::ToBullet(collider.framePosition(), collider.frameRotation()));
    else
        compoundDirty_ = true;  // it was the body's whole shape, at the origin
}

void Rigidbody::MarkBoundsStale() {
    if (boundsStale_ || !inWorld_) return;
    boundsStale_ = true;
    world_->ListStaleBounds(*this);
}

void Rigidbody::AddJoint(Joint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void Rigidbody::RemoveJoint(Joint& joint) { std::erase(joints_, &joint); }

int Rigidbody::ChildIndexOf(const Collider& collider) const {
    const auto found = std::find(children_.begin(), children_.end(), &collider);
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

Collider* Rigidbody::FindColliderAt(int part, int index) const {
    if (children_.empty()) return nullptr;
    if (part < 0 && index >= 0 && index < static_cast<int>(children_.size()))
        return children_[static_cast<size_t>(index)];
    const auto mesh = std::find_if(children_.begin(), children_.end(),
                                   [](const Collider* c) { return c->bulletShape()->isConcave(); });
    return mesh != children_.end() ? *mesh : children_.front();
}

// --- the compound ---

void Rigidbody::ClearCompound() {
    if (!compound_) return;
    body_->setCollisionShape(compound_.get());  // the shape it used may be about to go
    for (int i = compound_->getNumChildShapes() - 1; i >= 0; --i) compound_->removeChildShapeByIndex(i);
    children_.clear();
    compoundDirty_ = true;
    physics::ObjectOwner::NoteIgnoring(*body_);
}

void Rigidbody::RebuildCompound() {
    ClearCompound();
    for (Collider* collider : colliders_) {
        if (collider->isTrigger() || !collider->bulletShape()) continue;
        compound_->addChildShape(physics::ToBullet(collider->framePosition(), collider->frameRotation()),
                                 collider->bulletShape());
        children_.push_back(collider);
    }
    // One convex collider at the body's origin is the body's shape itself: Bullet then
    // needs no compound algorithm (which allocates for every new pair) between them.
    const Collider* only = children_.size() == 1 ? children_[0] : nullptr;
    const bool direct = only && only->bulletShape()->isConvex() && only->framePosition() == glm::vec3(0.0f) &&
                        only->frameRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    body_->setCollisionShape(direct ? only->bulletShape() : compound_.get());
    compoundDirty_ = false;
    physics::ObjectOwner::NoteIgnoring(*body_);
    // Joining again drops the old pairs and takes the new filter mask.
    RemoveFromWorld();
    ApplyMass();
    ApplyContinuous();
    AddToWorld();
}

void Rigidbody::PlaceTriggers() {
    for (Collider* collider : colliders_) collider->FollowBody();
}

void Rigidbody::RefreshBounds() {
    boundsStale_ = false;
    if (!inWorld_) return;
    world_->bullet().updateSingleAabb(body_.get());
    for (Collider* collider : colliders_)
        if (btCollisionObject* trigger = collider->ownObject()) world_->bullet().updateSingleAabb(trigger);
}

void Rigidbody::AddToWorld() {
    const int group = isKinematic_ ? physics::filter::kKinematic : physics::filter::kDynamic;
    // A body without solid colliders has nothing to collide with.
    const int mask = children_.empty() ? 0 : physics::filter::MaskOf(group);
    world_->bullet().addRigidBody(body_.get(), group, mask);
    inWorld_ = true;
    ApplyGravity();
    ApplyActivation();
}

void Rigidbody::RemoveFromWorld() {
    if (!inWorld_) return;
    world_->bullet().removeRigidBody(body_.get());
    inWorld_ = false;
}

void Rigidbody::ApplyMass() {
    btVector3 inertia(0, 0, 0);
    if (isKinematic_) {
        body_->setMassProps(0.0f, inertia);
    } else {
        if (!children_.empty())
            body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        else
            inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);  // a ball one unit across
        body_->setMassProps(mass_, inertia);
    }
    const int flags = body_->getCollisionFlags();
    body_->setCollisionFlags(isKinematic_ ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                          : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->updateInertiaTensor();
    ApplyGravity();
}

void Rigidbody::ApplyGravity() {
    const int flags = body_->getFlags();
    if (useGravity_) {
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(world_->bullet().getGravity());
    } else {
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::ApplyDamping() {
    body_->setDamping(DampingFor(drag_, world_->stepLength()), DampingFor(angularDrag_, world_->stepLength()));
}

void Rigidbody::ApplyContinuous() {
    float radius = 0.0f;
    if (detection_ == CollisionDetectionMode::Continuous && !children_.empty()) {
        btVector3 low, high;
        body_->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        // A sphere well inside the body sweeps ahead of it each step.
        radius = 0.5f * half[half.minAxis()];
    }
    body_->setCcdMotionThreshold(radius);
    body_->setCcdSweptSphereRadius(radius);
}

// Bullet's activate() on a body that never sleeps only starts again an idle time that Bullet
// never reads for it; the call into Bullet is spared.
void Rigidbody::KeepAwake() {
    if (body_->getActivationState() != DISABLE_DEACTIVATION) body_->activate();
}

void Rigidbody::ApplyActivation() {
    if (isKinematic_ || neverSleep_) {
        body_->forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    if (body_->getActivationState() == DISABLE_DEACTIVATION || body_->getActivationState() == ISLAND_SLEEPING)
        body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
}

void Rigidbody::SetBodyPose(const glm::vec3& position, const glm::quat& rotation) {
    SetBodyPose(physics::ToBullet(position, rotation), rotation);
}

void Rigidbody::SetBodyPose(const btTransform& pose, const glm::quat& rotation) {
    bodyRotation_ = rotation;
    if (!body_->isKinematicObject()) {
        body_->setCenterOfMassTransform(pose);
        return;
    }
    // What setCenterOfMassTransform does to a kinematic body, without working out again
    // the world inertia of a body without any (it stays zero however the body turns).
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->setInterpolationLinearVelocity(body_->getLinearVelocity());
    body_->setInterpolationAngularVelocity(body_->getAngularVelocity());
    body_->setWorldTransform(pose);
}

}  // namespace engine

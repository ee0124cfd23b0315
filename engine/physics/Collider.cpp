/*
 * Keeps a Bullet shape and its placement in step with the object's transform, settings and rigid
 * body. Setters raise dirty flags and notify the world, if there is one; Sync later does the work
 * in a fixed order: attachment, shape, frame, then placement. A solid collider with a body hands
 * its frame to that body, while the others own a collision object in the world. objectInWorld_
 * records whether Bullet holds that object and is checked before each removal.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/ObjectOwner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/Pose.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

std::uint64_t gNextColliderId = 1;

}  // namespace

Collider::Collider() : id_(gNextColliderId++) {}

Collider::~Collider() {
    // Ignored pairs are listed on both sides, so each partner must drop its raw pointer before
    // this one dies.
    for (Collider* other : ignored_) {
        std::erase(other->ignored_, this);
        physics::ObjectOwner::NoteIgnoring(*other);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld::exists()) PhysicsWorld::current().Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    MarkAttachDirty();  // it moves between the body's compound and an object of its own
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    if (world_) world_->ColliderShapeChanged(*this);
}

void Collider::MarkAttachDirty() {
    attachDirty_ = true;
    MarkForSync();
}

void Collider::MarkForSync() {
    if (world_) world_->ColliderChanged(*this);
}

void Collider::BodyLeft() {
    // Cleared first, so the Detach in the next Sync does not call back into the body that left.
    body_ = nullptr;
    MarkAttachDirty();
    DropOwnObject();
}

void Collider::BodyRescaled() { MarkForSync(); }

void Collider::FollowBody() {
    // framePosition_ and frameRotation_ are relative to the body, so they stay valid as it moves;
    // only the product with its pose is redone.
    if (isTrigger_ && body_ && objectInWorld_) PlaceOwnObject();
}

// --- called by the world ---

Rigidbody* Collider::FindBody() const {
    // Starts at the collider's own object, so the nearest body wins. One without a Bullet body is
    // passed over, and the search goes on upwards.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        if (body && body->bulletBody()) return body;
    }
    return nullptr;
}

void Collider::Sync(bool meshEdited) {
    // Settled first, because the pose below is taken relative to body_.
    if (attachDirty_) {
        Detach();
        Attach(FindBody());
    }
    const bool shapeStale = shapeDirty_ || meshEdited;
    const physics::Pose pose = physics::PoseOf(transform(), body_ ? &body_->transform() : nullptr);
    const bool rebuilt = shapeStale || pose.scale != builtScale_;
    if (rebuilt) RebuildShape(pose.scale);

    // The shape's frame: in the body's (unscaled) frame, or in the world.
    const glm::vec3 bodyScale = body_ ? body_->scale() : glm::vec3(1.0f);
    // Body scale 2, pose position x = 1, pose scale 2 and centre x = 0.5, unrotated, give 2 * 1 +
    // 2 * 0.5 = 3.
    const glm::vec3 origin = bodyScale * pose.position + pose.rotation * (pose.scale * shapeCenter());
    const bool moved = !frameKnown_ || origin != framePosition_ || pose.rotation != frameRotation_;
    framePosition_ = origin;
    frameRotation_ = pose.rotation;
    frameKnown_ = true;

    if (usesOwnObject()) {
        // The second case covers a re-attached collider: Detach dropped its object while the shape
        // stayed good. A trigger on a body is not re-placed here when only its frame moved;
        // FollowBody uses the new frame.
        if (rebuilt || (shape_ && !objectInWorld_))
            UpdateOwnObject();
        else if (moved && !body_ && objectInWorld_)
            PlaceOwnObject();  // a static collider moved by game code
    } else if (moved) {
        body_->ColliderMoved(*this);
    }
    if (body_ && (moved || rebuilt)) body_->MarkBoundsStale();
}

void Collider::Attach(Rigidbody* body) {
    body_ = body;
    attachDirty_ = false;
    if (body_) body_->AddCollider(*this);
}

void Collider::Detach() {
    if (body_) {
        body_->RemoveCollider(*this);
        body_ = nullptr;
    }
    DropOwnObject();
    // Makes the next Sync count the frame as moved, so a new body is told of it even if the
    // numbers are the same.
    frameKnown_ = false;
}

void Collider::RebuildShape(const glm::vec3& scale) {
    // Nothing in Bullet may point at the old shape when it goes.
    if (body_) body_->ColliderShapeGoing(*this);
    if (objectInWorld_) {
        world_->bullet().removeCollisionObject(object_.get());
        objectInWorld_ = false;
    }
    shape_.reset();
    shape_ = BuildShape(scale);
    builtScale_ = scale;
    shapeDirty_ = false;
    // Called even when BuildShape returned null, so the body must cope with a collider that has no
    // shape.
    if (body_) body_->ColliderShapeBuilt(*this);
}

bool Collider::usesOwnObject() const { return isTrigger_ || !body_; }

int Collider::filterGroup() const {
    if (isTrigger_) return body_ ? physics::filter::kBodyTrigger : physics::filter::kStaticTrigger;
    return physics::filter::kStatic;
}

void Collider::UpdateOwnObject() {
    if (!shape_) {
        DropOwnObject();
        return;
    }
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        physics::ObjectOwner::Set(*object_, *this);
    }
    if (objectInWorld_) world_->bullet().removeCollisionObject(object_.get());
    object_->setCollisionShape(shape_.get());
    // A trigger on a body is moved by code, hence kinematic; without a body the object is static,
    // trigger or not.
    int flags = body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    // The object is not in the world at this point, so this only sets its transform;
    // addCollisionObject then takes the bounds from it.
    PlaceOwnObject();
    const int group = filterGroup();
    world_->bullet().addCollisionObject(object_.get(), group, physics::filter::MaskOf(group));
    objectInWorld_ = true;
    physics::ObjectOwner::NoteIgnoring(*object_);
    if (!body_) world_->StaticObjectPlaced();
    // Static objects rest (their bounds are refreshed only when they move); a body's
    // trigger follows the body every step.
    object_->forceActivationState(body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void Collider::PlaceOwnObject() {
    const btTransform frame = physics::ToBullet(framePosition_, frameRotation_);
    object_->setWorldTransform(body_ ? body_->bulletBody()->getWorldTransform() * frame : frame);
    // Static bounds are not refreshed by stepping, so a move must update them here.
    if (objectInWorld_ && !body_) {
        world_->bullet().updateSingleAabb(object_.get());
        world_->StaticObjectPlaced();
    }
}

void Collider::DropOwnObject() {
    // Bullet holds a raw pointer to the object, so it is removed before being destroyed.
    if (objectInWorld_) world_->bullet().removeCollisionObject(object_.get());
    objectInWorld_ = false;
    object_.reset();
}

// world_ must still be set here, since Detach may need it to remove the object. Both dirty flags
// go up so that a later Sync starts from nothing.
void Collider::Release() {
    Detach();
    shape_.reset();
    builtScale_ = glm::vec3(0.0f);
    shapeDirty_ = true;
    attachDirty_ = true;
}

}  // namespace engine

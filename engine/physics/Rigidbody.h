#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/FiniteGuard.h"
#include "engine/physics/bullet/Pose.h"

class btCompoundShape;
class btRigidBody;
class btTransform;

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;

enum class CollisionDetectionMode {
    Discrete,
    Continuous,  // swept against static and other bodies, so fast bodies do not pass through thin walls
};

// A rigid body: one btRigidBody whose shape is the compound of the solid colliders on its
// object and on children without a body of their own (or that collider's shape itself
// when there is one convex collider at the origin). Its centre of mass is the object's
// origin. The body and its Transform are kept in step by the world: before each step a
// Transform moved by game code teleports the body; after the step a dynamic body writes
// its pose back.
//
// A disabled Rigidbody component counts as no body: its colliders turn static.
//
// A kinematic body is placed by the game (through its Transform or MovePosition /
// MoveRotation) and never moved by physics. Its velocity describes its motion over the
// next step and pushes whatever it touches or holds: each step it is what MovePosition /
// MoveRotation or setVelocity / setAngularVelocity gave it since the previous step, and
// zero when nothing did.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Setters refuse NaN and infinite values (and a negative mass), keep the old value
    // and log a warning naming the object and the field.
    float mass() const { return mass_; }
    void setMass(float mass);
    // Drag in 1/s: each step the velocity is divided by (1 + drag × step length).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    // A body that never sleeps keeps answering forces however long it rests (carts).
    bool neverSleep() const { return neverSleep_; }
    void setNeverSleep(bool never);

    // World velocity; angular velocity in radians per second about world axes.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& velocity);
    // Velocity of the body's material at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // Continuous force for the next step only (at the centre of mass, or at a world point).
    // Wakes the body. Ignored by kinematic bodies.
    void AddForce(const glm::vec3& force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Kinematic bodies: arrive at this pose at the end of the next step, moving there with
    // the matching velocity. Dynamic bodies are simply teleported.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    // Teleports this body to where `other` is, its object's Transform and the physics pose
    // alike: the physics pose is copied as it is, not rebuilt from the Transform's rotation,
    // so a joint locking the two together starts the step without a rounding error to put
    // right.
    void TeleportTo(const Rigidbody& other);

    // --- Told by the body's colliders and joints; read by the physics layer ---
    // The body owns its compound shape: colliders report what happened to them and the
    // body decides what that means for the compound (a child moved in place, or a rebuild
    // before the next step).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderShapeGoing(Collider& collider);  // the collider's shape is about to be deleted
    void ColliderShapeBuilt(Collider& collider);
    void ColliderMoved(Collider& collider);  // its frame in the body changed
    // The body's broadphase bounds no longer match its pose or shape (it or one of its
    // colliders moved): queries and the next step refresh them.
    void MarkBoundsStale();
    // Joints acting on this body; a body leaving the world takes their constraints along.
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    // The Bullet body while in a world.
    btRigidBody* bulletBody() const { return body_.get(); }
    // Product of the scales up the body's chain, as the world last took the pose.
    glm::vec3 scale() const { return pose_.scale; }
    // The solid colliders, in the order of the compound's children.
    std::span<Collider* const> compoundColliders() const { return children_; }
    // The collider a contact or ray hit touched: a compound child's index, or a triangle of
    // a mesh part (taken to be the first mesh collider).
    Collider* FindColliderAt(int part, int index) const;
    bool HoldsInCompound(const Collider& collider) const { return ChildIndexOf(collider) >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;  // the world creates, steps and releases the Bullet body

    // Called by the world.
    void Create();
    void Release();
    void TakePose();
    void PullPose();
    void PrepareStep(float dt);
    void FinishStep();
    void RebuildCompound();
    void ClearCompound();
    void PlaceTriggers();
    // Brings the broadphase bounds of the body and its triggers up to its pose.
    void RefreshBounds();
    int ChildIndexOf(const Collider& collider) const;
    void ApplyDamping();

    void AddToWorld();
    void RemoveFromWorld();
    void ApplyMass();
    void ApplyGravity();
    void ApplyContinuous();
    void ApplyActivation();
    void KeepAwake();  // after a change of its motion or pose, as Bullet's activate()
    void SetBodyPose(const glm::vec3& position, const glm::quat& rotation);
    // `rotation` is the quaternion the pose's basis stands for.
    void SetBodyPose(const btTransform& pose, const glm::quat& rotation);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool neverSleep_ = false;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    glm::vec3 velocity_{0.0f};  // kept while there is no Bullet body
    glm::vec3 angularVelocity_{0.0f};

    // Kinematic driving for the next step.
    bool hasTargetPosition_ = false;
    bool hasTargetRotation_ = false;
    bool velocityGiven_ = false;
    glm::vec3 targetPosition_{0.0f};
    glm::quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool moving_ = false;  // a MovePosition/MoveRotation step is under way

    physics::FiniteGuard guard_;

    PhysicsWorld* world_ = nullptr;
    int worldSlot_ = -1;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    bool inWorld_ = false;
    bool compoundDirty_ = true;
    bool boundsStale_ = false;         // listed with the world's bodies whose bounds are stale
    physics::Pose pose_;               // the Transform's pose as last seen or written
    glm::quat bodyRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // the Bullet body's, as the quaternion it was made from
    std::uint64_t poseVersion_ = 0;    // the Transform's world version when pose_ was taken
    std::vector<Collider*> colliders_;  // attached: solid, trigger and empty
    std::vector<Collider*> children_;   // the compound's children, in child order
    std::vector<Joint*> joints_;        // built joints acting on this body
};

}  // namespace engine

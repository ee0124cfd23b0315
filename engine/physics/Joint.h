#pragma once

#include <limits>
#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/FiniteGuard.h"
#include "engine/physics/bullet/JointForce.h"

class btGeneric6DofSpring2Constraint;
class btRigidBody;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the joints: one Bullet 6-DOF constraint between the rigid body on the joint's
// object and the connected body (or the world when there is none). The joint is built
// before the next step from the poses the two bodies have then, and built again (on the
// current poses) whenever its frame or its connected body is assigned, even to the same
// body: that is how a joint is re-anchored.
//
// Bullet breaks a constraint when one of its rows needs an impulse of breakForce × step
// length in one step. A broken joint stops acting, the listeners on its object get
// OnJointBreak right after the step, and the joint component is destroyed.
class Joint : public Component {
public:
    ~Joint() override;

    // None means the world. A connected body that gets destroyed leaves the joint holding
    // on to the world; one that is merely disabled suspends the joint.
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body);

    float breakForce() const { return breakForce_; }
    void setBreakForce(float force);
    bool broken() const { return broken_; }

    // The force the joint applied to its own body in the last step.
    glm::vec3 currentForce() const;

    // Told by a body it joins as that body leaves the world: the constraint goes and is
    // built again once both bodies are back.
    void BodyLeft();

protected:
    Joint();

    void OnEnable() override;
    void OnDisable() override;

    // The joint frame changed: build again on the current poses.
    void MarkFrameDirty() { frameDirty_ = true; }
    // Only the motion limits changed: the frames stay.
    void MarkLimitsDirty() { limitsDirty_ = true; }

    // Origin of the joint frame in the object's local space, and the frame's axes.
    virtual glm::vec3 anchorPoint() const { return glm::vec3(0.0f); }
    virtual glm::quat axesRotation() const { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
    // The connected side's anchor in the connected body's local space (world space when
    // there is none), or nullopt to put it where the own anchor is now.
    virtual std::optional<glm::vec3> connectedAnchorPoint() const { return std::nullopt; }
    // Told the connected anchor the joint was built with (in the same space).
    virtual void ConnectedAnchorMeasured(const glm::vec3& /*point*/) {}
    // The connected body takes the Bullet constraint's first place (its frame leads).
    virtual bool swapsBodies() const { return false; }

    virtual std::unique_ptr<btGeneric6DofSpring2Constraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                             const btTransform& frameA,
                                                                             const btTransform& frameB) const = 0;
    // Sets the six axes' limits: linear x, y, z (distance) then angular x, y, z (radians),
    // each through LimitAxis.
    virtual void ApplyLimits(btGeneric6DofSpring2Constraint& constraint) const = 0;
    // One axis: locked when lower == upper, free when lower > upper, limited otherwise.
    static void LimitAxis(btGeneric6DofSpring2Constraint& constraint, int axis, float lower, float upper);

    // Refuses NaN (and, where a field has no use for them, infinite) settings.
    physics::FiniteGuard guard_;

private:
    friend class PhysicsWorld;  // the world enlists joints, builds them before steps and collects the broken

    // Called by the world.
    void Sync();
    void Build(Rigidbody& own, Rigidbody* connected);
    void ApplySettings();
    bool CheckBroken(float& force);
    void Release();

    Ref<Rigidbody> connectedBody_;
    float breakForce_ = std::numeric_limits<float>::infinity();
    bool broken_ = false;
    bool frameDirty_ = true;
    bool limitsDirty_ = true;

    PhysicsWorld* world_ = nullptr;
    int worldSlot_ = -1;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    btRigidBody* builtA_ = nullptr;  // Bullet's two sides, in the constraint's order
    btRigidBody* builtB_ = nullptr;
    Rigidbody* joinedOwn_ = nullptr;  // the bodies the built constraint joins (null: the world)
    Rigidbody* joinedConnected_ = nullptr;
    bool builtSwapped_ = false;
    bool warnedNoBody_ = false;
    physics::JointForce force_;  // where the solver reports the forces of the last step
};

}  // namespace engine

#pragma once

#include "engine/physics/Collision.h"

namespace engine {

// Mixin for components that want physics events; inherit it next to engine::Component.
// Events arrive right after the physics step that caused them, once per pair of colliders
// (not per contact point). They reach every listener on the collider's object and on the
// object of the rigid body the collider belongs to, enabled or not (so a component that
// switched itself off still hears its trigger exits), as long as the object is active.
// Joint breaks reach the listeners on the joint's object.
//
// When a collider is disabled or destroyed, the colliders it touched get their exit
// events at once, while the leaving collider still exists; it gets none itself. Keep a
// Ref, not a pointer, to a collider you were handed.
class PhysicsListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // breakForce: the force the joint carried in the step it broke (Bullet caps each of
    // its rows at the break force, so for a pull along one axis that is the break force).
    virtual void OnJointBreak(float /*breakForce*/) {}

protected:
    virtual ~PhysicsListener() = default;
};

}  // namespace engine

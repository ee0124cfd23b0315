#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Mesh;
class PhysicsWorld;
class Rigidbody;

// Base of the collider components: one Bullet collision shape each. A solid collider
// becomes one child of the compound shape of the rigid body on its object or on the
// nearest ancestor; without a rigid body it is static and has a collision object of its
// own. A trigger collider never pushes anything; it has its own collision object that
// follows its rigid body, if any, and reports overlaps (see PhysicsListener).
//
// The world picks up changes (new shapes, new bodies, moved transforms, static colliders
// included) before each physics step and before each query. Which body a collider
// belongs to is settled when the collider or a body above it is enabled: re-parenting a
// collider under another body takes effect once one of them is re-enabled.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    // The rigid body this collider belongs to, or null while static (or not yet seen by
    // the world).
    Rigidbody* attachedRigidbody() const { return body_; }
    // Whether the collider's own settings leave it nothing to collide with, whatever its
    // shape is built from (a mesh collider without a mesh or without vertices).
    virtual bool collidesWithNothing() const { return false; }

    // --- Read by the physics layer (the body holding the shape, contacts, queries) ---
    // Never reused, so pairs of colliders can be told apart.
    std::uint64_t id() const { return id_; }
    bool inWorld() const { return world_ != nullptr; }
    // The Bullet shape; null when the collider has no volume (it then collides with nothing).
    btCollisionShape* bulletShape() const { return shape_.get(); }
    // Frame of the shape in its body's (unscaled) frame, or in the world for a static collider.
    glm::vec3 framePosition() const { return framePosition_; }
    glm::quat frameRotation() const { return frameRotation_; }
    // The collision object of a static or trigger collider while it is in the world.
    btCollisionObject* ownObject() const { return objectInWorld_ ? object_.get() : nullptr; }
    bool ignoresAnything() const { return !ignored_.empty(); }
    bool Ignores(const Collider& other) const { return std::ranges::find(ignored_, &other) != ignored_.end(); }
    // Makes room for that many colliders to be ignored (Physics::IgnoreCollision) without
    // allocating then.
    void ReserveIgnored(std::size_t count) { ignored_.reserve(count); }
    // Told by the body it belongs to as that body leaves the world, or as its scale changes.
    void BodyLeft();
    void BodyRescaled();
    // Places the collision object of a trigger that follows its body.
    void FollowBody();

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;

    // The Bullet shape at the given world scale, centred on its own origin; null when the
    // collider has no volume (it then collides with nothing).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) = 0;
    // Where the shape's centre sits in the object's local frame.
    virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }
    // The mesh the shape was last built from, whose edits the world watches for; null for
    // shapes made from the collider's own settings alone.
    virtual const Mesh* shapeMesh() const { return nullptr; }
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;  // the world enlists colliders and syncs them before steps and queries
    friend class Physics;       // a pair to ignore is listed on both of its colliders

    // Called by the world before a step or query, when the collider's transforms (up to
    // its body), its mesh or its settings changed.
    void Sync(bool meshEdited);
    void MarkAttachDirty();
    // Tells the world to sync this collider at the next step even though its transform and
    // mesh did not change.
    void MarkForSync();
    void Attach(Rigidbody* body);
    void Detach();
    void RebuildShape(const glm::vec3& scale);
    void UpdateOwnObject();
    void PlaceOwnObject();
    void DropOwnObject();
    Rigidbody* FindBody() const;
    // The world is going away, or the collider leaves it.
    void Release();

    bool usesOwnObject() const;
    int filterGroup() const;

    const std::uint64_t id_;
    bool isTrigger_ = false;

    PhysicsWorld* world_ = nullptr;
    int worldSlot_ = -1;
    Rigidbody* body_ = nullptr;
    bool attachDirty_ = true;
    bool shapeDirty_ = true;
    bool frameKnown_ = false;

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static or trigger colliders only
    bool objectInWorld_ = false;
    glm::vec3 builtScale_{0.0f};
    glm::vec3 framePosition_{0.0f};
    glm::quat frameRotation_{1.0f, 0.0f, 0.0f, 0.0f};

    std::vector<Collider*> ignored_;  // Physics::IgnoreCollision partners, both sides listed
};

}  // namespace engine

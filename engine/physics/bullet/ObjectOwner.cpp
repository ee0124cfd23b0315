#include "engine/physics/bullet/ObjectOwner.h"

#include <algorithm>
#include <span>

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {
namespace {

enum OwnerKind : int { kNone = -1, kBody = 1, kCollider = 2 };
// Kept in the object's second user index; Bullet's -1 reads as ignoring nothing.
enum IgnoringNote : int { kIgnoresNothing = 0, kAllIgnoreSomething = 1 };

Rigidbody* AsBody(const btCollisionObject& object) {
    return object.getUserIndex() == kBody ? static_cast<Rigidbody*>(object.getUserPointer()) : nullptr;
}

Collider* AsCollider(const btCollisionObject& object) {
    return object.getUserIndex() == kCollider ? static_cast<Collider*>(object.getUserPointer()) : nullptr;
}

}  // namespace

// The colliders whose shapes make up the object; `single` holds a lone collider.
std::span<Collider* const> ObjectOwner::Members(const btCollisionObject& object, Collider*& single) {
    if (Rigidbody* body = AsBody(object)) return body->compoundColliders();
    single = AsCollider(object);
    return single ? std::span<Collider* const>(&single, 1) : std::span<Collider* const>();
}

void ObjectOwner::Set(btCollisionObject& object, Rigidbody& body) {
    object.setUserIndex(kBody);
    object.setUserPointer(&body);
}

void ObjectOwner::Set(btCollisionObject& object, Collider& collider) {
    object.setUserIndex(kCollider);
    object.setUserPointer(&collider);
}

Rigidbody* ObjectOwner::BodyOf(const btCollisionObject& object) {
    if (Rigidbody* body = AsBody(object)) return body;
    if (Collider* collider = AsCollider(object)) return collider->attachedRigidbody();
    return nullptr;
}

Collider* ObjectOwner::ColliderAt(const btCollisionObject& object, int part, int index) {
    if (Collider* collider = AsCollider(object)) return collider;
    Rigidbody* body = AsBody(object);
    return body ? body->FindColliderAt(part, index) : nullptr;
}

btCollisionObject* ObjectOwner::ObjectOf(const Collider& collider) {
    if (btCollisionObject* own = collider.ownObject()) return own;
    Rigidbody* body = collider.attachedRigidbody();
    return body && body->HoldsInCompound(collider) ? body->bulletBody() : nullptr;
}

namespace {

bool AllIgnoreSomething(std::span<Collider* const> members) {
    return std::all_of(members.begin(), members.end(), [](const Collider* c) { return c->ignoresAnything(); });
}

// Every collider of `searched` lists every collider of `sought`.
bool AllPairsIgnored(std::span<Collider* const> searched, std::span<Collider* const> sought) {
    for (const Collider* x : searched)
        for (const Collider* y : sought)
            if (!x->Ignores(*y)) return false;
    return true;
}

}  // namespace

void ObjectOwner::NoteIgnoring(btCollisionObject& object) {
    Collider* single = nullptr;
    const auto members = Members(object, single);
    object.setUserIndex2(!members.empty() && AllIgnoreSomething(members) ? kAllIgnoreSomething : kIgnoresNothing);
}

void ObjectOwner::NoteIgnoring(const Collider& collider) {
    if (btCollisionObject* object = ObjectOf(collider)) NoteIgnoring(*object);
}

bool ObjectOwner::Ignored(const btCollisionObject& a, const btCollisionObject& b) {
    if (a.getUserIndex2() != kAllIgnoreSomething || b.getUserIndex2() != kAllIgnoreSomething) return false;
    Collider* singleA = nullptr;
    Collider* singleB = nullptr;
    const auto first = Members(a, singleA);
    const auto second = Members(b, singleB);
    // Both colliders of an ignored pair list it: the lists searched are those of a body's
    // colliders, which the step has at hand, rather than those of the statics around it.
    return AsBody(a) || !AsBody(b) ? AllPairsIgnored(first, second) : AllPairsIgnored(second, first);
}

}  // namespace engine::physics

#pragma once

// What a Bullet collision object stands for, and the look-ups the physics layer does on
// it: a rigid body (its compound holds the body's solid colliders) or a single collider
// (static, or a trigger). Internal to the physics layer.
#include <span>

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

namespace physics {

struct ObjectOwner {
    static void Set(btCollisionObject& object, Rigidbody& body);
    static void Set(btCollisionObject& object, Collider& collider);

    // The rigid body the object is or belongs to (a trigger's body); null for statics.
    static Rigidbody* BodyOf(const btCollisionObject& object);
    // The collider a contact or ray hit on the object touched. Bullet reports a compound's
    // convex child as (part -1, child index) and a triangle of a mesh child as (mesh part,
    // triangle index); the latter is taken to be the body's first mesh collider.
    static Collider* ColliderAt(const btCollisionObject& object, int part, int index);
    // The object the collider's shape is in, if any.
    static btCollisionObject* ObjectOf(const Collider& collider);
    // Every pair of colliders between the two objects is ignored (Physics::IgnoreCollision).
    static bool Ignored(const btCollisionObject& a, const btCollisionObject& b);
    // Notes on the object whether every collider in it ignores some collider, which any
    // ignored pair needs on both sides. Most objects ignore nothing, and a pair is asked
    // several times a step: the note lets Ignored answer from the objects alone. Called
    // whenever the object's colliders or the ignore lists of any of them change.
    static void NoteIgnoring(btCollisionObject& object);
    // The same for the object the collider is in, if any.
    static void NoteIgnoring(const Collider& collider);

private:
    static std::span<Collider* const> Members(const btCollisionObject& object, Collider*& single);
};

}  // namespace physics
}  // namespace engine

/*
 * Casts rays that collect all colliders on their way, and switches contacts between two colliders
 * off and on. A ray query first brings the world up to date with the scene, lets Bullet report raw
 * hits into the caller's buffer through a callback, then sorts them and thins them to one per
 * collider. Ignoring is stored symmetrically in both colliders' lists, so either one can answer
 * for the pair.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ObjectOwner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Rays "to infinity" stop here; Bullet needs an end point, and float hit fractions of a
// longer ray lose centimetres.
constexpr float kLongestRay = 1e5f;

struct AllHits : btCollisionWorld::RayResultCallback {
    AllHits(std::vector<RaycastHit>& out, const glm::vec3& origin, const glm::vec3& direction, float length)
        : out(out), origin(origin), direction(direction), length(length) {}

    // Bypasses Bullet's group and mask test, so no object is left out because of its filter
    // settings.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
        const btCollisionObject& object = *hit.m_collisionObject;
        const int part = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_shapePart : -1;
        const int index = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = physics::ObjectOwner::ColliderAt(object, part, index);
        // A hit that maps to no collider is skipped without shortening the ray.
        if (!collider) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? hit.m_hitNormalLocal : object.getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the ray: 0.25 of a 40-long ray is a distance of 10.
        const float distance = hit.m_hitFraction * length;
        out.push_back({collider, collider->attachedRigidbody(), origin + direction * distance,
                       glm::normalize(physics::ToGlm(normal)), distance});
        return m_closestHitFraction;  // stays 1: every hit along the ray is wanted
    }

    std::vector<RaycastHit>& out;
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
};

}  // namespace

Transform& RaycastHit::transform() const {
    return rigidbody ? rigidbody->transform() : collider->transform();
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Asking for the state the pair already has changes nothing and wakes no body.
    if (&a == &b || a.Ignores(b) == ignore) return;
    if (ignore) {
        a.ignored_.push_back(&b);
        b.ignored_.push_back(&a);
        // Contact points that already exist would otherwise still be solved, as Bullet no longer
        // checks the pair.
        if (PhysicsWorld::exists()) PhysicsWorld::current().ForgetContact(a, b);
    } else {
        std::erase(a.ignored_, &b);
        std::erase(b.ignored_, &a);
    }
    physics::ObjectOwner::NoteIgnoring(a);
    physics::ObjectOwner::NoteIgnoring(b);
    // A body resting on (or held off by) the other must notice the change.
    for (Collider* c : {&a, &b})
        if (Rigidbody* body = c->attachedRigidbody()) body->WakeUp();
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return a.Ignores(b); }

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, hits);
    return hits;
}

void Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::vector<RaycastHit>& hits) {
    hits.clear();
    const float directionLength = glm::length(direction);
    // The negated comparisons turn away NaN as well as zero and negative lengths.
    if (!PhysicsWorld::exists() || !(directionLength > 0.0f) || !(maxDistance > 0.0f)) return;
    PhysicsWorld& world = PhysicsWorld::current();
    // Applies moves and shape changes made since the last step, so the ray meets the scene as it
    // is now.
    world.PrepareQuery();

    const glm::vec3 unit = direction / directionLength;
    const float length = std::min(maxDistance, kLongestRay);
    AllHits callback(hits, origin, unit, length);
    world.bullet().rayTest(physics::ToBullet(origin), physics::ToBullet(origin + unit * length), callback);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    // One hit per collider, its nearest: a mesh reports every triangle the ray crosses.
    size_t kept = 0;
    // Compacts in place; kept never passes the read position. Sorted hits A at 2, A at 5 and B at
    // 7 leave A at 2 and B at 7.
    for (const RaycastHit& hit : hits) {
        const auto end = hits.begin() + static_cast<std::ptrdiff_t>(kept);
        if (std::none_of(hits.begin(), end, [&](const RaycastHit& k) { return k.collider == hit.collider; }))
            hits[kept++] = hit;
    }
    hits.resize(kept);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/bullet/ContactEvents.h"

class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Engine;
class Joint;
class Mesh;
class Physics;
class Rigidbody;
class Transform;
namespace physics {
class ConstraintSolver;
class Dispatcher;
class DynamicsWorld;
struct OverlapFilter;
}  // namespace physics

// The physics world: one Bullet dynamics world and the physics components living in it.
// The game (or a test) creates one and plugs it into the engine; components find it
// through current() and join it when enabled. Components enabled before the world
// existed join it when it is created.
//
// Each Step(dt) is exactly one Bullet step of dt: forces added before it act for that
// step only. Around the Bullet step it brings Bullet in line with the scene (new and
// changed colliders, bodies and joints, transforms moved by game code), writes the moved
// bodies back into their transforms, and then tells the components about broken joints,
// trigger overlaps and contacts.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& current();
    static bool exists();

    // Makes Step the engine's physics step; unplugged again when the world goes.
    void AttachTo(Engine& engine);
    void Step(float dt);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);
    int solverIterations() const;
    void setSolverIterations(int iterations);
    // Length of the latest step (the engine's fixed step before the first).
    float stepLength() const { return stepLength_; }

    // --- Used by the physics components and queries ---
    // Components join when enabled and leave when disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    // The collider changed in a way its transforms and mesh do not show (settings, the
    // body it belongs to): it syncs before the next step or query.
    void ColliderChanged(const Collider& collider);
    // As above, and the mesh its shape was built from may be gone.
    void ColliderShapeChanged(const Collider& collider);
    // Brings Bullet in line with the scene for a query: colliders and bodies that changed
    // since the last step or query, and the broadphase bounds of the bodies that moved.
    void PrepareQuery();
    // A body whose broadphase bounds no longer fit it joins the list refreshed before the
    // next query (and, when Bullet would not, before the next step); it leaves the list
    // when it leaves the world.
    void ListStaleBounds(Rigidbody& body);
    void UnlistStaleBounds(Rigidbody& body);
    // A static object joined the broadphase or moved in it.
    void StaticObjectPlaced();
    // Drops the contact points Bullet holds between two colliders.
    void ForgetContact(const Collider& a, const Collider& b);
    btDiscreteDynamicsWorld& bullet();

private:
    void AdoptExisting();
    // A collider as the check before a step sees it, packed with the others so the check
    // touches only these and the transforms and meshes they point at. The record of a
    // move is the greatest version from the collider's transform up to (not including)
    // its body's: the body's own moves, physics' write-back among them, do not reach it.
    // The collider syncs only when that record or its mesh changed, or when it was marked
    // stale. The transforms on the way are watched, so that the check is left out
    // altogether while none of them, no mesh and no collider's settings changed.
    struct ColliderEntry {
        explicit ColliderEntry(Collider* c);
        bool NeedsSync() const;
        bool MeshEdited() const;
        void Synced();
        Collider* collider;
        Transform* transform;
        const Transform* bodyTransform = nullptr;  // where the record stops; compared, never read
        std::uint64_t chainVersion = 0;
        const Mesh* mesh = nullptr;  // cleared when the mesh may go
        std::uint64_t meshVersion = 0;
        bool stale = true;
    };
    // The component an entry of a registration list stands for.
    static Collider& Member(const ColliderEntry& entry) { return *entry.collider; }
    template <class T>
    static T& Member(T* item) { return *item; }
    template <class Entry, class T>
    void Enlist(std::vector<Entry>& list, T& item);
    template <class Entry, class T>
    static void Delist(std::vector<Entry>& list, T& item);

    // Brings Bullet in line with the scene; before every step and query.
    void SyncScene();
    // Whether a collider may need syncing: one was marked stale, or a watched transform
    // or any mesh changed since the colliders were last checked.
    bool CollidersMayHaveChanged() const;
    void SyncColliders();
    ColliderEntry& EntryOf(const Collider& collider);
    // Bullet refreshes the bounds of the bodies that are awake as a step begins; this
    // refreshes the listed ones it would leave stale.
    void RefreshBoundsOfSleepingBodies();
    // Rebuilds the broadphase's tree of static objects once a level's worth of them has
    // settled in it (see StaticObjectPlaced).
    void RestructureStaticTree();
    void CollectBrokenJoints();
    void NotifyBrokenJoints();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<physics::Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<physics::OverlapFilter> filter_;
    std::unique_ptr<physics::ConstraintSolver> solver_;
    std::unique_ptr<physics::DynamicsWorld> world_;

    std::vector<ColliderEntry> colliders_;
    bool colliderMarkedStale_ = false;
    std::uint64_t checkedTransformVersion_ = 0;  // Transform::latestWatchedVersion() at the last check
    std::uint64_t checkedMeshChanges_ = 0;       // Mesh::changeCount() at the last check
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> staleBounds_;
    std::vector<Joint*> joints_;
    int staticObjectsPlaced_ = 0;      // since the static tree was last restructured or left be
    int stepsSinceStaticPlaced_ = 0;
    physics::ContactEvents contacts_;
    struct BrokenJoint {
        Ref<Joint> joint;
        float force;
    };
    std::vector<BrokenJoint> broken_;

    float stepLength_;
    Engine* engine_ = nullptr;
};

}  // namespace engine

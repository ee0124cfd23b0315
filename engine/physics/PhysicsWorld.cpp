#include "engine/physics/PhysicsWorld.h"

#include <cassert>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/bullet/Listeners.h"
#include "engine/physics/bullet/ObjectOwner.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

PhysicsWorld* gCurrent = nullptr;

// Bullet files each static object into its tree of resting objects on its own, as it
// settles, wherever it fits best then: a level added piece by piece becomes a lopsided
// tree that every sweep and ray walks down (a circuit of a hundred pieces and fifty zones
// came out four times as deep as a balanced tree, and the cart's step on it cost 8% more).
// Once at least this share of the tree is new, it is rebuilt whole.
constexpr int kRestructureShare = 8;

}  // namespace

// Registration lists: each member knows its slot, so leaving is a swap with the last.
template <class Entry, class T>
void PhysicsWorld::Enlist(std::vector<Entry>& list, T& item) {
    item.world_ = this;
    item.worldSlot_ = static_cast<int>(list.size());
    list.emplace_back(&item);
}

template <class Entry, class T>
void PhysicsWorld::Delist(std::vector<Entry>& list, T& item) {
    const auto slot = static_cast<size_t>(item.worldSlot_);
    list[slot] = list.back();
    Member(list[slot]).worldSlot_ = static_cast<int>(slot);
    list.pop_back();
    item.world_ = nullptr;
    item.worldSlot_ = -1;
}

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<physics::Dispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<physics::OverlapFilter>()),
      solver_(std::make_unique<physics::ConstraintSolver>()),
      world_(std::make_unique<physics::DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                      configuration_.get())),
      stepLength_(Engine::exists() ? Time::fixedDeltaTime() : Time::kDefaultFixedDeltaTime) {
    assert(!gCurrent && "only one physics world exists at a time");
    gCurrent = this;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects get their bounds refreshed when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    AdoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
    contacts_.Clear();
    while (!joints_.empty()) {
        joints_.back()->Release();
        Delist(joints_, *joints_.back());
    }
    while (!colliders_.empty()) {
        Collider& last = *colliders_.back().collider;
        last.Release();
        Delist(colliders_, last);
    }
    while (!bodies_.empty()) {
        bodies_.back()->Release();
        Delist(bodies_, *bodies_.back());
    }
    if (engine_ && Engine::exists() && &Engine::current() == engine_) engine_->setPhysicsStep(nullptr);
    gCurrent = nullptr;
}

PhysicsWorld& PhysicsWorld::current() {
    assert(gCurrent && "no physics world exists");
    return *gCurrent;
}

bool PhysicsWorld::exists() { return gCurrent != nullptr; }

void PhysicsWorld::AttachTo(Engine& engine) {
    engine_ = &engine;
    engine.setPhysicsStep([this](float dt) { Step(dt); });
}

glm::vec3 PhysicsWorld::gravity() const { return physics::ToGlm(world_->getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    world_->setGravity(physics::ToBullet(gravity));
    for (Rigidbody* body : bodies_) body->ApplyGravity();  // Bullet skips the sleeping ones
}

int PhysicsWorld::solverIterations() const { return world_->getSolverInfo().m_numIterations; }

void PhysicsWorld::setSolverIterations(int iterations) { world_->getSolverInfo().m_numIterations = iterations; }

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return *world_; }

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    if (dt != stepLength_) {
        // Drag and break thresholds are expressed per step.
        stepLength_ = dt;
        for (Rigidbody* body : bodies_) body->ApplyDamping();
        for (Joint* joint : joints_) joint->ApplySettings();
    }
    SyncScene();
    RefreshBoundsOfSleepingBodies();
    for (Rigidbody* body : bodies_) body->PrepareStep(dt);
    world_->stepSimulation(dt, 0);  // no sub-steps: exactly one step of dt
    for (Rigidbody* body : bodies_) body->FinishStep();
    RestructureStaticTree();
    CollectBrokenJoints();
    contacts_.Collect(*dispatcher_);
    // Game code runs from here on.
    NotifyBrokenJoints();
    contacts_.Dispatch();
}

void PhysicsWorld::SyncScene() {
    for (Rigidbody* body : bodies_) body->PullPose();  // a rescaled body marks its colliders stale
    if (CollidersMayHaveChanged()) SyncColliders();
    for (Rigidbody* body : bodies_) {
        if (body->compoundDirty_) body->RebuildCompound();
        body->PlaceTriggers();
    }
    for (Joint* joint : joints_) joint->Sync();
}

bool PhysicsWorld::CollidersMayHaveChanged() const {
    return colliderMarkedStale_ || Transform::latestWatchedVersion() != checkedTransformVersion_ ||
           Mesh::changeCount() != checkedMeshChanges_;
}

void PhysicsWorld::SyncColliders() {
    // Taken before the check: whatever changes while the colliders sync is looked at again
    // next time.
    colliderMarkedStale_ = false;
    checkedTransformVersion_ = Transform::latestWatchedVersion();
    checkedMeshChanges_ = Mesh::changeCount();
    for (ColliderEntry& entry : colliders_) {
        if (!entry.NeedsSync()) continue;
        entry.collider->Sync(entry.MeshEdited());
        entry.Synced();
    }
}

void PhysicsWorld::PrepareQuery() {
    SyncScene();
    // Statics refresh their bounds as they are placed; bodies when they moved since.
    for (Rigidbody* body : staleBounds_) body->RefreshBounds();
    staleBounds_.clear();
}

void PhysicsWorld::ListStaleBounds(Rigidbody& body) { staleBounds_.push_back(&body); }

void PhysicsWorld::UnlistStaleBounds(Rigidbody& body) { std::erase(staleBounds_, &body); }

void PhysicsWorld::RefreshBoundsOfSleepingBodies() {
    for (Rigidbody* body : staleBounds_) {
        if (body->bulletBody()->isActive())
            body->boundsStale_ = false;
        else
            body->RefreshBounds();
    }
    staleBounds_.clear();
}

void PhysicsWorld::StaticObjectPlaced() {
    ++staticObjectsPlaced_;
    stepsSinceStaticPlaced_ = 0;
}

void PhysicsWorld::RestructureStaticTree() {
    // An object placed before a step reaches the tree of resting objects in the step after
    // the next, with Bullet's defaults: as many steps as it has stages.
    if (staticObjectsPlaced_ == 0 || ++stepsSinceStaticPlaced_ < btDbvtBroadphase::STAGECOUNT) return;
    btDbvt& statics = broadphase_->m_sets[btDbvtBroadphase::FIXED_SET];
    if (staticObjectsPlaced_ * kRestructureShare >= statics.m_leaves) statics.optimizeTopDown();
    staticObjectsPlaced_ = 0;
}

void PhysicsWorld::ColliderChanged(const Collider& collider) {
    EntryOf(collider).stale = true;
    colliderMarkedStale_ = true;
}

void PhysicsWorld::ColliderShapeChanged(const Collider& collider) {
    ColliderChanged(collider);
    EntryOf(collider).mesh = nullptr;
}

PhysicsWorld::ColliderEntry& PhysicsWorld::EntryOf(const Collider& collider) {
    return colliders_[static_cast<size_t>(collider.worldSlot_)];
}

namespace {

// The greatest version from `from` up to, not including, `stop` (or the root).
std::uint64_t ChainVersion(const Transform& from, const Transform* stop) {
    std::uint64_t greatest = 0;
    for (const Transform* t = &from; t && t != stop; t = t->parent())
        if (t->version() > greatest) greatest = t->version();
    return greatest;
}

void WatchChain(Transform& from, const Transform* stop) {
    for (Transform* t = &from; t && t != stop; t = t->parent()) t->Watch();
}

}  // namespace

PhysicsWorld::ColliderEntry::ColliderEntry(Collider* c) : collider(c), transform(&c->transform()) {}

bool PhysicsWorld::ColliderEntry::NeedsSync() const {
    return stale || ChainVersion(*transform, bodyTransform) != chainVersion || MeshEdited();
}

bool PhysicsWorld::ColliderEntry::MeshEdited() const { return mesh && mesh->version() != meshVersion; }

void PhysicsWorld::ColliderEntry::Synced() {
    const Rigidbody* body = collider->attachedRigidbody();
    bodyTransform = body ? &body->transform() : nullptr;
    WatchChain(*transform, bodyTransform);
    chainVersion = ChainVersion(*transform, bodyTransform);
    mesh = collider->shapeMesh();
    meshVersion = mesh ? mesh->version() : 0;
    stale = false;
}

void PhysicsWorld::CollectBrokenJoints() {
    for (Joint* joint : joints_) {
        float force = 0.0f;
        if (joint->CheckBroken(force)) broken_.push_back({joint, force});
    }
}

void PhysicsWorld::NotifyBrokenJoints() {
    for (size_t i = 0; i < broken_.size(); ++i) {
        Joint* joint = broken_[i].joint.get();
        if (!joint) continue;
        const float force = broken_[i].force;
        physics::ForEachListener(joint->gameObject(), [&](PhysicsListener& l) { l.OnJointBreak(force); });
        if (Joint* still = broken_[i].joint.get()) GameObject::Destroy(*still);
    }
    broken_.clear();
}

void PhysicsWorld::ForgetContact(const Collider& a, const Collider& b) {
    // Bullet would go on solving the points it already has for a pair it no longer
    // checks; dropping the pair's algorithm drops them.
    btCollisionObject* first = physics::ObjectOwner::ObjectOf(a);
    btCollisionObject* second = physics::ObjectOwner::ObjectOf(b);
    if (!first || !second || !first->getBroadphaseHandle() || !second->getBroadphaseHandle()) return;
    btOverlappingPairCache& pairs = *broadphase_->getOverlappingPairCache();
    if (btBroadphasePair* pair = pairs.findPair(first->getBroadphaseHandle(), second->getBroadphaseHandle()))
        pairs.cleanOverlappingPair(*pair, dispatcher_.get());
}

void PhysicsWorld::AdoptExisting() {
    if (!Engine::exists()) return;
    auto adopt = [this](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        std::vector<T*> found;
        FindObjectsOfType(found);
        for (T* item : found)
            if (item->isActiveAndEnabled()) Add(*item);
    };
    adopt(static_cast<Rigidbody*>(nullptr));
    adopt(static_cast<Collider*>(nullptr));
    adopt(static_cast<Joint*>(nullptr));
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_) return;
    Enlist(colliders_, collider);
    colliderMarkedStale_ = true;  // a new entry starts stale
    collider.attachDirty_ = true;
    collider.shapeDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ != this) return;
    Rigidbody* body = collider.body_;
    const auto ended = contacts_.Extract(collider);
    collider.Release();
    Delist(colliders_, collider);
    contacts_.DeliverExits(collider, body, ended);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.world_) return;
    Enlist(bodies_, body);
    body.Create();
    // Colliders below it may belong to it from now on.
    for (const ColliderEntry& entry : colliders_)
        if (entry.transform->IsChildOf(body.transform())) entry.collider->MarkAttachDirty();
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world_ != this) return;
    body.Release();
    Delist(bodies_, body);
}

void PhysicsWorld::Add(Joint& joint) {
    if (joint.world_) return;
    Enlist(joints_, joint);
    joint.frameDirty_ = true;
}

void PhysicsWorld::Remove(Joint& joint) {
    if (joint.world_ != this) return;
    joint.Release();
    Delist(joints_, joint);
}

}  // namespace engine

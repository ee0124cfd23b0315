// The cart on a level-sized ride: a closed circuit of 100 pieces with generated rail and
// tie geometry as mesh colliders (flat turns, hills), 50 trigger volumes on the way, and
// a cart driven and braked towards 20 units/s by every piece.
//
// - BM_CartOwnWork: the cart's own work in one physics step (tracking, guide, drive and
//   brakes), timed alone while the physics world steps between the measurements; with the
//   heap allocations it makes, and the mean time of the steps that change piece
//   (`changeUs`) apart from that of the others (`plainUs`).
// - BM_LevelPhysicsStep: one whole physics step of the game (the cart's work, the physics
//   world's upkeep, Bullet, writing back, events), and the same step of a bare Bullet
//   world holding the same bodies (set up as the game's world sets up Bullet) and
//   replaying the same motion; the counter `ratio` divides the first by the second.
// - BM_LevelFrame: one whole frame of the same level (every component's per-frame work,
//   then the physics step), against the same bare step.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <benchmark/benchmark.h>
#include <glm/trigonometric.hpp>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BulletAllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "ride/SimpleTransform.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "tests/support/SourceMeshBuilder.h"

namespace {

using Velocor::Track::SimpleTransform;
using Velocor::Track::Track;
using Velocor::Track::TrackCart;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr float kRideSpeed = 20.0f;
constexpr int kTriggers = 50;
constexpr glm::vec3 kCartSize{1.2f, 0.8f, 2.0f};
constexpr glm::vec3 kTriggerSize{3.0f, 3.0f, 3.0f};

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

using testsupport::SourceMeshBuilder;

// Two square rails a metre and a half apart, one unit long across z = 0.
engine::MeshPtr RailSection() {
    SourceMeshBuilder rails;
    for (float x : {-0.75f, 0.75f})
        rails.Box({x - 0.05f, -0.1f, -0.5f}, {x + 0.05f, 0.0f, 0.5f}, SourceMeshBuilder::kSides);
    return rails.Build();
}

engine::MeshPtr TieBox() { return SourceMeshBuilder().Box({-0.85f, -0.18f, -0.1f}, {0.85f, -0.1f, 0.1f}).Build(); }

// The circuit as end poses, each relative to its piece's start: four sides of 20 pieces
// (hills on two of them) joined by quarter turns of five pieces each.
std::vector<SimpleTransform> CircuitEnds() {
    constexpr float kLength = 10.0f;
    constexpr float kRadius = 20.0f;
    constexpr float kTurnDegrees = 18.0f;
    const float turn = glm::radians(kTurnDegrees);
    const SimpleTransform straight({0, 0, kLength}, {1, 0, 0, 0});
    const SimpleTransform bend({kRadius * (1 - std::cos(turn)), 0, kRadius * std::sin(turn)},
                               engine::math::Euler({0, kTurnDegrees, 0}));
    std::vector<SimpleTransform> ends;
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < 20; ++i) {
            const bool hill = side % 2 == 0;
            ends.push_back(hill ? SimpleTransform({0, i % 2 == 0 ? 2.0f : -2.0f, kLength}, {1, 0, 0, 0}) : straight);
        }
        for (int i = 0; i < 5; ++i) ends.push_back(bend);
    }
    return ends;
}

// A cart whose physics step the benchmark runs itself, and which remembers the velocities
// its work hands to the physics world, where the world's step starts from them.
struct MeasuredCart : TrackCart {
    void PhysicsStep() { FixedUpdate(); }
    void FixedUpdate() override {
        TrackCart::FixedUpdate();
        velocityHandedOn = cartRB->velocity();
        spinHandedOn = cartRB->angularVelocity();
    }
    glm::vec3 velocityHandedOn{0.0f};
    glm::vec3 spinHandedOn{0.0f};
};

// The level: built and run until every piece has its geometry and the cart rides.
struct LevelRide {
    LevelRide() {
        engine::Log::setEcho(false);
        const engine::MeshPtr rail = RailSection();
        const engine::MeshPtr tie = TieBox();
        SimpleTransform start;
        for (const SimpleTransform& end : CircuitEnds()) {
            engine::GameObject& object = engine::GameObject::Create("piece");
            start.ApplyTo(object.transform());
            Track& piece = object.AddComponent<Track>();
            piece.SetTrackEnd(end);
            piece.railMesh = rail;
            piece.tieMesh = tie;
            piece.acceleration->targetSpeed = piece.brakes->targetSpeed = kRideSpeed;
            piece.acceleration->maxForce = piece.brakes->maxForce = 50.0f;
            if (!pieces.empty()) pieces.back()->SnapTogether(piece, false, true);
            start = piece.TrackAbsoluteEnd();
            pieces.push_back(&piece);
        }
        pieces.back()->SnapTogether(*pieces.front(), true, true);
        for (int i = 0; i < kTriggers; ++i) {
            const Track& piece = *pieces[static_cast<size_t>(2 * i)];
            engine::GameObject& zone = engine::GameObject::Create("zone");
            SimpleTransform(piece.transform()).ApplyTo(zone.transform());
            zone.transform().setPosition(zone.transform().position() + glm::vec3(0, 1, 0));
            auto& box = zone.AddComponent<engine::BoxCollider>();
            box.setSize(kTriggerSize);
            box.setIsTrigger(true);
        }
        engine::GameObject& cartObject = engine::GameObject::Create("cart");
        (pieces.front()->transform() * pieces.front()->Curve().GetPointAt(0.5f)).ApplyTo(cartObject.transform());
        cartObject.AddComponent<engine::BoxCollider>().setSize(kCartSize);
        cartBody = &cartObject.AddComponent<engine::Rigidbody>();
        cartBody->setVelocity(cartObject.transform().forward() * kRideSpeed);
        cart = &cartObject.AddComponent<MeasuredCart>();
        cart->SetStartingTrack(pieces.front());
        // Pieces build their geometry, the cart starts and takes its guide. The benchmarks
        // step the physics themselves, so the world is not plugged into the engine.
        engine.RunFrame(kStep);
    }

    // One physics step of the game: the cart's (the only component with one), then the
    // world's. The pieces' frame-by-frame upkeep is not part of it.
    void PhysicsStep() {
        cart->PhysicsStep();
        world.Step(kStep);
    }

    // Steps for one lap at the ride speed.
    int Lap() const {
        float length = 0;
        for (const Track* piece : pieces) length += piece->Length();
        return static_cast<int>(length / (kRideSpeed * kStep));
    }

    engine::Engine engine;
    engine::PhysicsWorld world;
    std::vector<Track*> pieces;
    MeasuredCart* cart = nullptr;
    engine::Rigidbody* cartBody = nullptr;
};

void BM_CartOwnWork(benchmark::State& state) {
    LevelRide level;
    const int lap = level.Lap();
    for (int i = 0; i < lap; ++i) level.PhysicsStep();
    std::size_t allocations = 0;
    long pieceChanges = 0;
    double changeSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const Track* before = level.cart->CurrentTrack();
        const std::size_t allocatedBefore = engine::bench::AllocationCount();
        const auto start = Clock::now();
        level.cart->PhysicsStep();
        const auto end = Clock::now();
        allocations += engine::bench::AllocationCount() - allocatedBefore;
        const bool changed = level.cart->CurrentTrack() != before;
        pieceChanges += changed ? 1 : 0;
        (changed ? changeSeconds : plainSeconds) += std::chrono::duration<double>(end - start).count();
        level.world.Step(kStep);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["allocPerStep"] = static_cast<double>(allocations) / steps;
    const auto changes = static_cast<double>(pieceChanges);
    state.counters["changeUs"] = changes > 0 ? 1e6 * changeSeconds / changes : 0.0;
    state.counters["plainUs"] = 1e6 * plainSeconds / std::max(steps - changes, 1.0);
    state.counters["pieceChangesPerLap"] = static_cast<double>(pieceChanges) * lap / steps;
    state.counters["speed"] = glm::length(level.cartBody->velocity());
    if (!level.cart->CurrentTrack()) state.SkipWithError("the cart left the track");
}
BENCHMARK(BM_CartOwnWork)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a bare Bullet world needs to replay one step of the level's cart: the cart's pose
// as the step began, the velocities the game's world stepped it from (after the cart's own
// work), and the guide's motion.
struct RecordedStep {
    btTransform cart;
    btVector3 cartVelocity;
    btVector3 cartSpin;
    btVector3 guideVelocity;
    btVector3 guideSpin;
};

// Skips the pairs of the cart and the rails, as the ride's collision exclusion does for the
// pieces near the cart (the others never come near it).
struct RailExclusion : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if ((a == cart && b->getUserIndex() == kRail) || (b == cart && a->getUserIndex() == kRail)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
    static constexpr int kRail = 1;
    const btCollisionObject* cart = nullptr;
};

// Bullet's dynamics world as the game's world runs it: a kinematic body keeps the velocity
// it was given for the step (the guide's, replayed) instead of having it worked out again
// from its last two poses, a pass over every object in the world each step.
struct KinematicVelocityKept : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void saveKinematicState(btScalar) override {}
};

// The level's bodies in a Bullet world of their own: the pieces' generated meshes as
// static triangle meshes, the trigger boxes, the cart and the kinematic guide with the
// slider constraint between them.
class BareBulletLevel {
public:
    explicit BareBulletLevel(const LevelRide& level)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // As in the game's world: the bounds of static objects are not refreshed every step.
        world_.setForceUpdateAllAabbs(false);
        for (const Track* piece : level.pieces) AddMesh(*piece);
        std::vector<engine::BoxCollider*> boxes;
        engine::FindObjectsOfType(boxes);
        for (const engine::BoxCollider* box : boxes)
            if (box->isTrigger()) AddTrigger(box->transform());

        cartShape_ = std::make_unique<btBoxShape>(ToBullet(kCartSize * 0.5f));
        btVector3 inertia;
        cartShape_->calculateLocalInertia(1.0f, inertia);
        cart_ = std::make_unique<btRigidBody>(1.0f, nullptr, cartShape_.get(), inertia);
        cart_->setActivationState(DISABLE_DEACTIVATION);
        // The game's cart turns against the same angular drag.
        const btRigidBody& gameCart = *level.cartBody->bulletBody();
        cart_->setDamping(gameCart.getLinearDamping(), gameCart.getAngularDamping());
        // The game's cart rides with continuous collision detection: a sphere of half its
        // smallest half-extent swept ahead of it each step, as engine::Rigidbody sets it up.
        const float sweep = 0.5f * std::min({kCartSize.x, kCartSize.y, kCartSize.z}) * 0.5f;
        cart_->setCcdMotionThreshold(sweep);
        cart_->setCcdSweptSphereRadius(sweep);
        world_.addRigidBody(cart_.get());
        dispatcher_.cart = cart_.get();

        guide_ = std::make_unique<btRigidBody>(0.0f, nullptr, &nothing_);
        guide_->setCollisionFlags(guide_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        guide_->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(guide_.get(), btBroadphaseProxy::KinematicFilter, 0);
        slider_ = std::make_unique<btGeneric6DofSpring2Constraint>(*guide_, *cart_, btTransform::getIdentity(),
                                                                    btTransform::getIdentity());
        // Locked axes correct their error as the game's joints do (engine::Joint).
        for (int axis = 0; axis < 6; ++axis) {
            slider_->setLimit(axis, 0, 0);
            slider_->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        }
        slider_->setLimit(2, 1, -1);  // free along the guide's forward axis
        slider_->setParam(BT_CONSTRAINT_STOP_ERP, 0.2f, 2);
        world_.addConstraint(slider_.get(), true);
    }

    ~BareBulletLevel() {
        world_.removeConstraint(slider_.get());
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }

    // The cart's state and the guide's motion of the recorded step; the guide starts where
    // the cart is, as on the ride.
    void Step(const RecordedStep& step) {
        cart_->setWorldTransform(step.cart);
        cart_->setLinearVelocity(step.cartVelocity);
        cart_->setAngularVelocity(step.cartSpin);
        guide_->setWorldTransform(step.cart);
        guide_->setLinearVelocity(step.guideVelocity);
        guide_->setAngularVelocity(step.guideSpin);
        world_.stepSimulation(kStep, 0);
    }

private:
    void AddMesh(const Track& piece) {
        const engine::Mesh& mesh = *piece.generatedMesh;
        auto& data = meshes_.emplace_back();
        data.vertices.assign(mesh.vertices().begin(), mesh.vertices().end());
        data.indices.assign(mesh.triangles().begin(), mesh.triangles().end());
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(data.indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data.indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(data.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(data.vertices.data());
        part.m_vertexStride = sizeof(glm::vec3);
        part.m_vertexType = PHY_FLOAT;
        data.triangles = std::make_unique<btTriangleIndexVertexArray>();
        data.triangles->addIndexedMesh(part, PHY_INTEGER);
        data.shape = std::make_unique<btBvhTriangleMeshShape>(data.triangles.get(), true);
        data.object = std::make_unique<btCollisionObject>();
        data.object->setCollisionShape(data.shape.get());
        data.object->setWorldTransform(ToBullet(piece.transform().position(), piece.transform().rotation()));
        data.object->setUserIndex(RailExclusion::kRail);
        world_.addCollisionObject(data.object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        data.object->forceActivationState(ISLAND_SLEEPING);
    }

    void AddTrigger(const engine::Transform& at) {
        auto& trigger = triggers_.emplace_back();
        trigger.shape = std::make_unique<btBoxShape>(ToBullet(kTriggerSize * 0.5f));
        trigger.object = std::make_unique<btCollisionObject>();
        trigger.object->setCollisionShape(trigger.shape.get());
        // A static object that pushes nothing, as the game's static triggers are.
        trigger.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
        trigger.object->setWorldTransform(ToBullet(at.position(), at.rotation()));
        world_.addCollisionObject(trigger.object.get(), btBroadphaseProxy::SensorTrigger,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        trigger.object->forceActivationState(ISLAND_SLEEPING);
    }

    struct MeshObject {
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> triangles;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };
    struct TriggerObject {
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };

    btDefaultCollisionConfiguration configuration_;
    RailExclusion dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    KinematicVelocityKept world_;
    std::vector<MeshObject> meshes_;
    std::vector<TriggerObject> triggers_;
    std::unique_ptr<btBoxShape> cartShape_;
    std::unique_ptr<btRigidBody> cart_;
    btCompoundShape nothing_{false, 0};  // the guide collides with nothing
    std::unique_ptr<btRigidBody> guide_;
    std::unique_ptr<btGeneric6DofSpring2Constraint> slider_;
};

// Times `work` (one physics step or one whole frame of the level) against the bare world
// replaying the same motion, step for step.
template <class Work>
void CompareWithBare(benchmark::State& state, LevelRide& level, Work work) {
    engine::Rigidbody& guide = *level.cart->guide->GetComponent<engine::Rigidbody>();
    // One lap of the ride warms it up and records what the bare world replays.
    const int lap = level.Lap();
    std::vector<RecordedStep> recorded;
    for (int i = 0; i < lap; ++i) {
        const engine::Transform& cart = level.cartBody->transform();
        RecordedStep step{ToBullet(cart.position(), cart.rotation()), {}, {}, {}, {}};
        work();
        step.cartVelocity = ToBullet(level.cart->velocityHandedOn);
        step.cartSpin = ToBullet(level.cart->spinHandedOn);
        step.guideVelocity = ToBullet(guide.velocity());
        step.guideSpin = ToBullet(guide.angularVelocity());
        recorded.push_back(step);
    }
    BareBulletLevel bare(level);
    for (const RecordedStep& step : recorded) bare.Step(step);

    double levelSeconds = 0.0;
    double bareSeconds = 0.0;
    size_t replay = 0;
    const std::size_t allocatedBefore = engine::bench::AllocationCount();
    const std::size_t bulletBefore = engine::bench::BulletAllocationCount();
    for (auto _ : state) {
        const auto start = Clock::now();
        work();
        const auto middle = Clock::now();
        bare.Step(recorded[replay]);
        const auto end = Clock::now();
        replay = (replay + 1) % recorded.size();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        levelSeconds += seconds;
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["bareBulletUs"] = 1e6 * bareSeconds / steps;
    state.counters["ratio"] = levelSeconds / bareSeconds;
    // Both worlds allocate through Bullet's allocator; operator new counts the game's side.
    state.counters["newPerStep"] = static_cast<double>(engine::bench::AllocationCount() - allocatedBefore) / steps;
    state.counters["bulletAllocPerStep"] = static_cast<double>(engine::bench::BulletAllocationCount() - bulletBefore) / steps;
    if (!level.cart->CurrentTrack()) state.SkipWithError("the cart left the track");
}

void BM_LevelPhysicsStep(benchmark::State& state) {
    LevelRide level;
    CompareWithBare(state, level, [&level] { level.PhysicsStep(); });
}
BENCHMARK(BM_LevelPhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One whole frame of the level: every component's per-frame work, the cart's physics step
// and the world's, against the same bare Bullet step.
void BM_LevelFrame(benchmark::State& state) {
    LevelRide level;
    level.world.AttachTo(level.engine);
    CompareWithBare(state, level, [&level] { level.engine.RunFrame(kStep); });
}
BENCHMARK(BM_LevelFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

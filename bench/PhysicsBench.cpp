// - BM_LevelLikeWorldStep: one bare physics step of a level-like world: 100 static track
//   meshes, 50 trigger volumes lying on them, a cart body driven along the track and held
//   by a slider joint to a kinematic guide that game code places every step, as the ride
//   does. Reports heap allocations per step, both through operator new and through
//   Bullet's allocator.
// - BM_RaycastAll: one Physics::RaycastAll into a reused hit buffer over a field of 10,000
//   static track meshes with a resting body, each ray after a physics step, against
//   Bullet's own rayTest of a ray of its own, just like it, in the same world after a step
//   of its own; with the allocations a query makes. Each ray goes down a part of the field
//   no ray has visited lately: Bullet's ray, sent down the same path right after ours,
//   would find the field's tree and meshes waiting in the cache.

#include <chrono>
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BulletAllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kPieces = 100;
constexpr int kTriggers = 50;
constexpr float kPieceLength = 10.0f;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 10.0f;

// Two rails and the ties between them along +z: 20 segments, 120 triangles.
engine::MeshPtr RailMesh() {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const int segments = 20;
    for (int i = 0; i < segments; ++i) {
        const float z0 = kPieceLength * static_cast<float>(i) / segments;
        const float z1 = kPieceLength * static_cast<float>(i + 1) / segments;
        for (float x : {-0.75f, 0.75f}) {
            quad({x - 0.05f, 0, z0}, {x + 0.05f, 0, z0}, {x + 0.05f, 0, z1}, {x - 0.05f, 0, z1});
            quad({x - 0.05f, -0.1f, z0}, {x - 0.05f, 0, z0}, {x - 0.05f, 0, z1}, {x - 0.05f, -0.1f, z1});
        }
        quad({-0.8f, -0.15f, z0}, {0.8f, -0.15f, z0}, {0.8f, -0.15f, z0 + 0.2f}, {-0.8f, -0.15f, z0 + 0.2f});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// The cart's side of the trigger zones it passes.
struct ZoneCounter : engine::Component, engine::PhysicsListener {
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
    long enters = 0;
    long exits = 0;
};

struct LevelLikeWorld {
    LevelLikeWorld() {
        const engine::MeshPtr rails = RailMesh();
        std::vector<engine::Collider*> pieces;
        for (int i = 0; i < kPieces; ++i) {
            engine::GameObject& piece = engine::GameObject::Create("piece");
            piece.transform().setPosition({0, 0, kPieceLength * static_cast<float>(i)});
            auto& collider = piece.AddComponent<engine::MeshCollider>();
            collider.setSharedMesh(rails);
            pieces.push_back(&collider);
        }
        for (int i = 0; i < kTriggers; ++i) {
            engine::GameObject& zone = engine::GameObject::Create("zone");
            zone.transform().setPosition({0, 1, kPieceLength * (2.0f * static_cast<float>(i) + 0.5f)});
            auto& box = zone.AddComponent<engine::BoxCollider>();
            box.setSize({3, 3, 3});
            box.setIsTrigger(true);
        }
        engine::GameObject& cartObject = engine::GameObject::Create("cart");
        cartObject.transform().setPosition({0, 0.6f, 1});
        auto& cartShape = cartObject.AddComponent<engine::BoxCollider>();
        cartShape.setSize({1.2f, 0.8f, 2});
        cart = &cartObject.AddComponent<engine::Rigidbody>();
        cart->setNeverSleep(true);
        zones = &cartObject.AddComponent<ZoneCounter>();
        // As on the ride: the cart never touches the rails it rides.
        for (engine::Collider* piece : pieces) engine::Physics::IgnoreCollision(cartShape, *piece);

        engine::GameObject& guideObject = engine::GameObject::Create("guide");
        guideObject.transform().setPosition({0, 0.6f, 1});
        guide = &guideObject.AddComponent<engine::Rigidbody>();
        guide->setIsKinematic(true);
        auto& slider = guideObject.AddComponent<engine::ConfigurableJoint>();
        slider.setXMotion(engine::ConfigurableJointMotion::Locked);
        slider.setYMotion(engine::ConfigurableJointMotion::Locked);
        slider.setAngularXMotion(engine::ConfigurableJointMotion::Locked);
        slider.setAngularYMotion(engine::ConfigurableJointMotion::Locked);
        slider.setAngularZMotion(engine::ConfigurableJointMotion::Locked);
        slider.setConnectedBody(cart);
        world.Step(kStep);
    }

    // What the ride does before each step: drive the cart towards its target speed,
    // place the guide where the cart is heading and give it the velocity to get there.
    void RideStep() {
        glm::vec3 position = cart->transform().position();
        if (position.z > kPieceLength * kPieces - 5) {
            position.z = 1;  // back to the start
            cart->transform().setPosition(position);
        }
        const float speed = cart->velocity().z;
        cart->AddForce({0, 0, (kSpeed - speed) * cart->mass() / kStep});
        guide->transform().setPosition({0, 0.6f, position.z + speed * kStep});
        guide->setVelocity({0, 0, speed});
    }

    engine::Engine engine;
    engine::PhysicsWorld world;
    engine::Rigidbody* cart = nullptr;
    engine::Rigidbody* guide = nullptr;
    ZoneCounter* zones = nullptr;
};

void BM_LevelLikeWorldStep(benchmark::State& state) {
    engine::Log::setEcho(false);
    LevelLikeWorld level;
    // Warm up: one full lap fills every buffer the steps need.
    const int lap = static_cast<int>(kPieces * kPieceLength / (kSpeed * kStep));
    for (int i = 0; i < lap; ++i) {
        level.RideStep();
        level.world.Step(kStep);
    }
    if (level.zones->enters < kTriggers || level.zones->exits < kTriggers - 1)
        state.SkipWithError("the cart did not pass the trigger zones");
    const std::size_t newBefore = engine::bench::AllocationCount();
    const std::size_t bulletBefore = engine::bench::BulletAllocationCount();
    for (auto _ : state) {
        level.RideStep();
        level.world.Step(kStep);
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["newPerStep"] = static_cast<double>(engine::bench::AllocationCount() - newBefore) / steps;
    state.counters["bulletAllocPerStep"] = static_cast<double>(engine::bench::BulletAllocationCount() - bulletBefore) / steps;
    state.counters["zoneEntersPerLap"] = static_cast<double>(level.zones->enters) * lap / (steps + lap);
}
BENCHMARK(BM_LevelLikeWorldStep)->Unit(benchmark::kMicrosecond);

constexpr int kFieldSide = 100;  // pieces along each side of the field

// Every hit along the ray, as RaycastAll asks Bullet for them.
struct EveryHit : btCollisionWorld::RayResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override {
        ++hits;
        return m_closestHitFraction;
    }
    int hits = 0;
};

void BM_RaycastAll(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Log::setEcho(false);
    engine::Engine engine;
    engine::PhysicsWorld world;
    const engine::MeshPtr rails = RailMesh();
    for (int i = 0; i < kFieldSide * kFieldSide; ++i) {
        engine::GameObject& piece = engine::GameObject::Create("piece");
        piece.transform().setPosition(
            {4.0f * static_cast<float>(i % kFieldSide), 0, kPieceLength * static_cast<float>(i / kFieldSide)});
        piece.AddComponent<engine::MeshCollider>().setSharedMesh(rails);
    }
    engine::GameObject& crate = engine::GameObject::Create("crate");
    crate.transform().setPosition({0, 0.5f, 1});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>();
    world.Step(kStep);

    std::vector<engine::RaycastHit> hits;
    int ray = 0;
    auto nextOrigin = [&ray] {
        ray = (ray + 7919) % (kFieldSide * kFieldSide);  // spread over the field
        return glm::vec3(4.0f * static_cast<float>(ray % kFieldSide) + 0.75f, 5,
                         kPieceLength * static_cast<float>(ray / kFieldSide) + 2.5f);
    };
    const glm::vec3 down(0, -1, 0);
    for (int i = 0; i < 100; ++i) engine::Physics::RaycastAll(nextOrigin(), down, 10.0f, hits);

    double querySeconds = 0.0;
    double bareSeconds = 0.0;
    long reported = 0;
    long bareReported = 0;
    std::size_t allocations = 0;
    std::size_t bulletAllocations = 0;
    for (auto _ : state) {
        world.Step(kStep);  // each ray follows a step, as a frame's would
        const glm::vec3 origin = nextOrigin();
        const std::size_t newBefore = engine::bench::AllocationCount();
        const std::size_t bulletBefore = engine::bench::BulletAllocationCount();
        const auto start = Clock::now();
        engine::Physics::RaycastAll(origin, down, 10.0f, hits);
        const auto queried = Clock::now();
        allocations += engine::bench::AllocationCount() - newBefore;
        bulletAllocations += engine::bench::BulletAllocationCount() - bulletBefore;
        EveryHit bare;
        world.Step(kStep);  // Bullet's own ray starts from the same state
        const glm::vec3 bareOrigin = nextOrigin();
        const auto middle = Clock::now();
        world.bullet().rayTest({bareOrigin.x, bareOrigin.y, bareOrigin.z},
                               {bareOrigin.x, bareOrigin.y - 10.0f, bareOrigin.z}, bare);
        const auto end = Clock::now();
        reported += static_cast<long>(hits.size());
        bareReported += bare.hits;
        const double seconds = std::chrono::duration<double>(queried - start).count();
        querySeconds += seconds;
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    if (reported == 0 || bareReported < reported) state.SkipWithError("the rays missed the track");
    const auto rays = static_cast<double>(state.iterations());
    state.counters["bareRayTestUs"] = 1e6 * bareSeconds / rays;
    state.counters["ratio"] = querySeconds / bareSeconds;
    state.counters["newPerRay"] = static_cast<double>(allocations) / rays;
    state.counters["bulletAllocPerRay"] = static_cast<double>(bulletAllocations) / rays;
}
BENCHMARK(BM_RaycastAll)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

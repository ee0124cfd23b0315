#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/math/NearChecks.h"

namespace physics_test {

// Writes down every physics event it hears, as "trigger enter <other object>" etc.
struct Recorder : engine::Component, engine::PhysicsListener {
    std::vector<std::string> log;
    std::vector<engine::Collision> collisions;  // of the enter events
    std::vector<float> breakForces;

    void OnTriggerEnter(engine::Collider& other) override { log.push_back("trigger enter " + other.gameObject().name()); }
    void OnTriggerExit(engine::Collider& other) override { log.push_back("trigger exit " + other.gameObject().name()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        log.push_back("collision enter " + c.collider->gameObject().name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        log.push_back("collision exit " + c.collider->gameObject().name());
    }
    void OnJointBreak(float force) override {
        log.push_back("joint break");
        breakForces.push_back(force);
    }
};

// An engine with a physics world plugged in; each Step() is one frame of exactly one
// fixed step, so the game's life cycle (Start, end-of-frame destruction) runs as well.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = engine::Time::kDefaultFixedDeltaTime;
    static constexpr float kGravity = 9.81f;

    PhysicsTest() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
        world.AttachTo(engine);
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.RunFrame(kStep);
    }

    static engine::GameObject& Object(const std::string& name, const glm::vec3& position) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().setPosition(position);
        return object;
    }

    // A static box, by default a floor whose top face is y = 0.
    static engine::BoxCollider& StaticBox(const std::string& name, const glm::vec3& center = {0, -0.5f, 0},
                                          const glm::vec3& size = {20, 1, 20}) {
        auto& box = Object(name, center).AddComponent<engine::BoxCollider>();
        box.setSize(size);
        return box;
    }

    static engine::Rigidbody& Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
        engine::GameObject& object = Object(name, position);
        object.AddComponent<engine::SphereCollider>().setRadius(radius);
        return object.AddComponent<engine::Rigidbody>();
    }

    static engine::Rigidbody& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = {1, 1, 1}) {
        engine::GameObject& object = Object(name, position);
        object.AddComponent<engine::BoxCollider>().setSize(size);
        return object.AddComponent<engine::Rigidbody>();
    }

    engine::Engine engine;
    engine::PhysicsWorld world;
};

}  // namespace physics_test

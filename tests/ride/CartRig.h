#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "ride/SimpleTransform.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {

// A ride to test carts on: an engine with a physics world, track pieces laid from end
// poses, and carts (a box of mass 1 with a TrackCart) set on them. Step() is one frame of
// exactly one physics step, so the cart's life cycle runs as in the game.
//
// By default (SetUp) one cart rides a long straight level piece along +Z with no drive or
// brakes; the cart starts 10 units in, at rest. Fixtures that lay their own ride override
// SetUp.
class CartRig : public ::testing::Test {
protected:
    static constexpr float kStep = engine::Time::kDefaultFixedDeltaTime;
    static constexpr float kGravity = 9.81f;
    static constexpr float kStraightLength = 1000.0f;

    CartRig() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
        world.AttachTo(engine);
    }

    void SetUp() override {
        Track& straight = AddPiece(SimpleTransform(), SimpleTransform({0, 0, kStraightLength}, {1, 0, 0, 0}));
        straight.outOfTrack = EndOfLineBehavior::ContinueStraight;
        AddCart(straight, 10.0f / kStraightLength);
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.RunFrame(kStep);
    }

    // A piece starting at `start` (world) and ending at `end`, relative to its start.
    static Track& AddPiece(const SimpleTransform& start, const SimpleTransform& end, const std::string& name = "piece") {
        engine::GameObject& object = engine::GameObject::Create(name);
        start.ApplyTo(object.transform());
        Track& piece = object.AddComponent<Track>();
        piece.SetTrackEnd(end);
        return piece;
    }

    // Pieces laid one after the other from `start`, each end relative to its own start,
    // each linked to the next.
    static std::vector<Track*> AddChain(const SimpleTransform& start, const std::vector<SimpleTransform>& ends) {
        std::vector<Track*> chain;
        SimpleTransform next = start;
        for (const SimpleTransform& end : ends) {
            Track& piece = AddPiece(next, end, "piece " + std::to_string(chain.size()));
            if (!chain.empty()) chain.back()->SnapTogether(piece, false, true);
            next = piece.TrackAbsoluteEnd();
            chain.push_back(&piece);
        }
        return chain;
    }

    // A cart on the piece at curve parameter `fraction`, facing along the piece (against
    // it when reversed). The first cart added is the one cart() names.
    TrackCart& AddCart(Track& piece, float fraction = 0.0f, bool reversed = false, const std::string& name = "cart") {
        SimpleTransform pose = piece.transform() * piece.Curve().GetPointAt(fraction);
        if (reversed) pose.AboutFace();
        engine::GameObject& object = engine::GameObject::Create(name);
        pose.ApplyTo(object.transform());
        object.AddComponent<engine::BoxCollider>().setSize(kCartSize);
        object.AddComponent<engine::Rigidbody>();
        TrackCart& added = object.AddComponent<TrackCart>();
        added.SetStartingTrack(&piece);
        added.cartReversed = reversed;
        if (!cart_) cart_ = &added;
        return added;
    }

    TrackCart& cart() const { return *cart_; }
    engine::GameObject& cartObject() const { return cart_->gameObject(); }
    engine::Rigidbody& cartBody() const { return *cartObject().GetComponent<engine::Rigidbody>(); }

    static constexpr glm::vec3 kCartSize{1.0f, 0.6f, 1.6f};

    engine::Engine engine;
    engine::PhysicsWorld world;

private:
    TrackCart* cart_ = nullptr;
};

}  // namespace Velocor::Track

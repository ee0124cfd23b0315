// The reactions of the vehicle's own components: stars, hurdles, the way-point arrow and
// the gates it passes.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/TransformTweens.h"
#include "play/ArrowPointer.h"
#include "play/Gate.h"
#include "play/PlayerController.h"
#include "tests/play/GameplayFixture.h"

namespace {

// Sets up a started HUD, a sound controller and a vehicle tagged as the player. The tests then
// call the trigger and collision callbacks themselves instead of moving bodies until they touch,
// and run frames for whatever follows later.
class VehicleReactionsTest : public playtest::GameplayFixture {
protected:
    VehicleReactionsTest() {
        world.AttachTo(engine);
        hud = &MakeHud();
        MakeSoundController();
        vehicle = &engine::GameObject::Create("vehicle");
        vehicle->setTag("Player");
        player = &vehicle->AddComponent<PlayerController>();
        // The vehicle serves as its own body, so changing its tag also changes what the controller
        // sees as the body's tag.
        player->vehicleBody = *vehicle;
        // Lets the components start before a test calls into them; the sounds of starting are then
        // dropped, so each test reads only its own.
        frames(1);
        TakeEffects();
    }

    // A tagged object with a trigger box, far from everything else, under `parent` if given.
    engine::BoxCollider& Tagged(const char* tag, engine::Transform* parent = nullptr) {
        engine::GameObject& object = engine::GameObject::Create(tag, parent);
        object.setTag(tag);
        // The counter goes up before use: the first object stands at x = 50, the next at 100, then
        // 150, so none overlaps another or the vehicle at the origin.
        object.transform().setPosition({50.0f * static_cast<float>(++objects_), 0.0f, 0.0f});
        engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        return box;
    }
    // Views a component through the listener interface, so that the callbacks are called on the
    // base type, as the physics would.
    static engine::PhysicsListener& Listener(engine::PhysicsListener& component) { return component; }

    engine::PhysicsWorld world;
    UIManager* hud = nullptr;
    engine::GameObject* vehicle = nullptr;
    PlayerController* player = nullptr;

private:
    int objects_ = 0;
};

TEST_F(VehicleReactionsTest, EachStarIsCountedWithItsGroupRemovedAndItsEffectShown) {
    int effects = 0;
    player->starParticlesEffect = {"sparkle", [&](engine::GameObject&) { ++effects; }};
    // The star count is static and may carry over from elsewhere, so the test compares with the
    // value before.
    const int stars = SelectionValues::LevelStar;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& group = engine::GameObject::Create("starGroup");
        // The star is a child of its group, and the group is what has to go: Find below searches
        // by the group's name and would return any one of the three still left.
        Listener(*player).OnTriggerEnter(Tagged("Star", &group.transform()));
    }
    frames(1);
    EXPECT_EQ(SelectionValues::LevelStar, stars + 3);
    EXPECT_EQ(effects, 3);
    EXPECT_EQ(engine::GameObject::Find("starGroup"), nullptr) << "each star's group is gone";
    EXPECT_EQ(TakeEffects(), (std::vector<std::string>{"starsCollect", "starsCollect", "starsCollect"}));
}

TEST_F(VehicleReactionsTest, AVehicleBodyNotTaggedPlayerPicksNothingUp) {
    vehicle->setTag("Untagged");
    const int stars = SelectionValues::LevelStar;
    Listener(*player).OnTriggerEnter(Tagged("Star"));
    EXPECT_EQ(SelectionValues::LevelStar, stars);
}

TEST_F(VehicleReactionsTest, TwoHurdleContactsShowTheGameOverPanelOnce) {
    engine::Collision contact;
    contact.collider = &Tagged("Hurdles");
    // Forward is held down beforehand, so the 0 read after the contact shows that the hit let it
    // go.
    engine::Prefs::SetFloat("Forward", 1.0f);
    Listener(*player).OnCollisionEnter(contact);
    EXPECT_EQ(engine::Prefs::GetFloat("Forward"), 0.0f);
    const SoundController& sound = *SoundController::Find();
    EXPECT_EQ(audio->TakeReport(sound.source()).music, "game_over");
    EXPECT_FALSE(sound.source()->loop());
    // Long enough for the delayed panel step to have run.
    frames(70);
    EXPECT_TRUE(IsShown(hud->gameOverPanel));
    // Hidden by hand, so that a second run of the panel step would show it again and be noticed.
    hud->gameOverPanel->SetActive(false);
    Listener(*player).OnCollisionEnter(contact);
    frames(70);
    EXPECT_FALSE(IsShown(hud->gameOverPanel)) << "the panel step runs once";
}

TEST_F(VehicleReactionsTest, TheArrowPointsAtTheNextMarkerAndStopsAtTheLast) {
    engine::GameObject& arrow = engine::GameObject::Create("arrow");
    arrow.setTag("Arrow");
    ArrowPointer& pointer = vehicle->AddComponent<ArrowPointer>();
    std::vector<engine::BoxCollider*> markers;
    for (int i = 0; i < 3; ++i) {
        markers.push_back(&Tagged("GreenPointer"));
        pointer.ArrowtargetList.emplace_back(markers.back()->gameObject());
    }
    frames(1);
    const auto pointsAt = [&](const engine::BoxCollider& marker) {
        const glm::vec3 toMarker = glm::normalize(marker.transform().position() - arrow.transform().position());
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // above 0.9999 means within about 0.8 degrees.
        return glm::dot(arrow.transform().forward(), toMarker) > 0.9999f;
    };
    EXPECT_TRUE(pointsAt(*markers[0]));
    // Two markers passed with no frame between them must both count, taking the counter from 0 to
    // 2.
    Listener(pointer).OnTriggerEnter(*markers[0]);
    Listener(pointer).OnTriggerEnter(*markers[1]);
    frames(1);
    EXPECT_EQ(pointer.localCounter, 2);
    EXPECT_TRUE(pointsAt(*markers[2]));
    // Index 2 is the last of three. Passing it must leave the counter there, since 3 would lie
    // past the end of the list.
    Listener(pointer).OnTriggerEnter(*markers[2]);
    frames(1);
    EXPECT_EQ(pointer.localCounter, 2);
    EXPECT_TRUE(pointer.ArrowtargetList[2]) << "the last marker stays";
    // The list keeps its slots, so indices stay valid; the reference in a passed slot tests false
    // once its marker is destroyed.
    EXPECT_FALSE(pointer.ArrowtargetList[0]) << "a passed marker is gone";
}

TEST_F(VehicleReactionsTest, AGateOpensForThePlayerAndShutsBehindIt) {
    engine::GameObject& gateObject = engine::GameObject::Create("gate");
    Gate& gate = gateObject.AddComponent<Gate>();
    engine::TweenRotation& leaf = engine::GameObject::Create("leaf").AddComponent<engine::TweenRotation>();
    leaf.to = {0.0f, 90.0f, 0.0f};
    leaf.setDuration(0.5f);
    // Off at first, so the leaf does not turn by itself before the gate sets it going.
    leaf.setEnabled(false);
    gate.gate.emplace_back(leaf);
    engine::BoxCollider& playerBox = vehicle->AddComponent<engine::BoxCollider>();
    // The box sits on the vehicle, whose tag is what makes this the player for the gate.
    Listener(gate).OnTriggerEnter(playerBox);
    frames(60);
    EXPECT_NEAR(leaf.transform().localEulerAngles().y, 90.0f, 1e-3f);
    Listener(gate).OnTriggerExit(playerBox);
    // The same tween has to bring the leaf back from 90 to the 0 it started at.
    frames(60);
    EXPECT_NEAR(leaf.transform().localEulerAngles().y, 0.0f, 1e-3f);
}

}  // namespace

/*
 * Checks how the cart's hooks turn zone entries and contacts into score, HUD changes and the end
 * of a ride. The fixture sets up a minimal scene and runs one frame; a test then sets the slider,
 * hands the hooks a tagged collider through the physics listener interface and runs frames to let
 * delayed steps fall due. Results are read from the HUD panels, the static scores of UIManager and
 * the state of the cart. The order matters: the slider has to be set before the entry, because the
 * hooks judge speed at that moment.
 */
#include "play/CartGameHooks.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "play/Level.h"
#include "play/LevelManager.h"
#include "ride/SpeedControl.h"
#include "tests/play/GameplayFixture.h"

namespace {

using Velocor::Track::SpeedControl;

// A cart with its game hooks, a HUD, a speed control of ten courses and the opening
// figures of a current level, without track: the tests hand the hooks the volumes and
// contacts the ride would.
class CartGameHooksTest : public playtest::GameplayFixture {
protected:
    // Everything the hooks may look up is created before the cart's first frame, and the selected
    // level is set before it too. A test starts from a cart that is already running but has used
    // up none of its delays.
    CartGameHooksTest() {
        world.AttachTo(engine);
        hud = &MakeHud();
        engine::GameObject& control = engine::GameObject::Create("SpeedControl");
        speed = &control.AddComponent<SpeedControl>();
        speed->courses.resize(10);

        LevelManager& manager = engine::GameObject::Create("LevelManager").AddComponent<LevelManager>();
        engine::GameObject& levelObject = engine::GameObject::Create("level");
        level = &levelObject.AddComponent<Level>();
        level->Camera = engine::GameObject::Create("Camera");
        level->WaypointMen = engine::GameObject::Create("WaypointMen");
        engine::GameObject& rider = engine::GameObject::Create("rider");
        // The rider starts hidden so that the seating step, which shows him, can be observed.
        rider.SetActive(false);
        level->Men_InCart.emplace_back(rider);
        manager.currlevel = *level;

        cart = &engine::GameObject::Create("cart");
        cart->AddComponent<engine::BoxCollider>();
        body = &cart->AddComponent<engine::Rigidbody>();
        // No track lies under the cart, so gravity would make it fall during the tests that run
        // many frames.
        body->setUseGravity(false);
        hooks = &cart->AddComponent<CartGameHooks>();
        // The camera begins as a child of the cart. The end of a ride is recognised by the camera
        // no longer having that parent.
        engine::GameObject::Create("Main Camera", &cart->transform());
        SelectionValues::SelectedLevel = 3;
        // A frame of zero length starts the components without moving the clock, so the frame
        // counts in the tests measure delays from zero.
        frames(1, 0.0f);
    }

    // A volume of that tag well away from the cart, so that physics leaves the two alone.
    engine::Collider& Volume(const char* tag) {
        engine::GameObject& object = engine::GameObject::Create(tag);
        object.setTag(tag);
        // The counter is raised before use, so the first volume stands at x = 100 and the second
        // at 200. None lands on the cart at the origin or on another volume.
        object.transform().setPosition({100.0f * static_cast<float>(++volumes_), 0.0f, 0.0f});
        engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        return box;
    }
    // The played level's slider (course 2 for level 3) at `value`, the others at 0.
    void Slider(float value) {
        // Clearing every course first keeps a value from an earlier call, or one written directly
        // by a test, from lingering beside the new one.
        for (auto& course : speed->courses) course.lastSliderValue = 0.0f;
        speed->courses[2].lastSliderValue = value;
    }
    // Each call builds a new volume, so entering the same tag three times means three separate
    // zones.
    void Enter(const char* tag) { static_cast<engine::PhysicsListener&>(*hooks).OnTriggerEnter(Volume(tag)); }
    // The volume left is a different object from the one entered, so the hooks have to recognise a
    // zone by its tag and not by its collider.
    void Exit(const char* tag) { static_cast<engine::PhysicsListener&>(*hooks).OnTriggerExit(Volume(tag)); }
    float Bar(const engine::Ref<engine::Image>& bar) const { return bar->transform().localScale().x; }
    bool CameraFollowsCart() const {
        return engine::GameObject::Find("Main Camera")->transform().parent() == &cart->transform();
    }

    engine::PhysicsWorld world;
    UIManager* hud = nullptr;
    SpeedControl* speed = nullptr;
    Level* level = nullptr;
    engine::GameObject* cart = nullptr;
    engine::Rigidbody* body = nullptr;
    CartGameHooks* hooks = nullptr;

private:
    int volumes_ = 0;
};

// One entry at a given slider value, with the scores expected afterwards and whether the gain or
// loss panel shows.
struct ZoneCase {
    const char* tag;
    float slider;
    int ex;
    int fr;
    bool gained;
    bool lost;
};

class ZoneEntered : public CartGameHooksTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneEntered, ScoresOnlyWhenFastEnough) {
    const ZoneCase& c = GetParam();
    Slider(c.slider);
    Enter(c.tag);
    EXPECT_EQ(UIManager::ex, c.ex);
    EXPECT_EQ(UIManager::fr, c.fr);
    EXPECT_EQ(IsShown(hud->Scoree), c.gained);
    EXPECT_EQ(IsShown(hud->Scoree_negitive), c.lost);
}

// The rows sit on both sides of each limit: excitement counts from 10 and not at 9.9, fear from 12
// and not at 11.9. A limit that excluded its own value would fail the first and third rows.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneEntered,
                         testing::Values(ZoneCase{"ExcitedLevel", 10.0f, 10, 0, true, false},
                                         ZoneCase{"ExcitedLevel", 9.9f, 0, 0, false, false},
                                         ZoneCase{"AngeryLevel", 12.0f, 0, -10, false, true},
                                         ZoneCase{"AngeryLevel", 11.9f, 0, 0, false, false}));

TEST_F(CartGameHooksTest, TheSpeedTestsReadThePlayedLevelsSliderAlone) {
    speed->courses[0].lastSliderValue = 20.0f;  // another level's course
    Enter("ExcitedLevel");
    EXPECT_EQ(UIManager::ex, 0);
    // This also sets course 0 back to 0, so in the second half the played course alone is fast.
    Slider(20.0f);
    Enter("FinalDestination");
    // At the default sixtieth of a second this is about 1.67 s, longer than the 1.5 s a slow
    // arrival needs to complete the level.
    frames(100);
    EXPECT_FALSE(IsShown(hud->levelClearPanel)) << "arriving fast does not finish, whatever other courses stand at";
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(CartGameHooksTest, ArrivingSlowlyFreezesTheCartAndCompletesTheLevelAfterOneAndAHalfSeconds) {
    Slider(5.0f);
    // The count is read first because only the one star added by arriving matters, whatever the
    // count was before.
    const int stars = SelectionValues::LevelStar;
    Enter("FinalDestination");
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(IsShown(hud->BtnsPanel));
    EXPECT_FALSE(CameraFollowsCart());
    EXPECT_EQ(SelectionValues::LevelStar, stars + 1);
    // 74 frames make 1.48 s, just short of the delay, and two more make 1.52 s, just past it.
    frames(74, 0.02f);
    EXPECT_FALSE(IsShown(hud->levelClearPanel));
    frames(2, 0.02f);
    EXPECT_TRUE(IsShown(hud->levelClearPanel));
}

TEST_F(CartGameHooksTest, ThreeExcitementZonesAndOneFearZoneAddUp) {
    // 12 meets both limits, so one slider value serves both kinds of zone.
    Slider(12.0f);
    for (int i = 0; i < 3; ++i) Enter("ExcitedLevel");
    Enter("AngeryLevel");
    EXPECT_EQ(UIManager::ex, 30);
    EXPECT_EQ(UIManager::fr, -10);
}

TEST_F(CartGameHooksTest, ABarFillsToTheZoneClockAtEntryAndEmptiesOnLeaving) {
    Slider(10.0f);
    // The bar's scale is 0.9 times the clock: 0.5 gives 0.45 here, and a full clock gives 0.9 at
    // the end of the test.
    hooks->t = 0.5f;
    Enter("ExcitedLevel");
    EXPECT_FLOAT_EQ(Bar(hud->StatepanelExcited), 0.45f);
    // The slider drops below the entry limit before leaving, which shows that the exit is not tied
    // to speed.
    Slider(0.0f);
    Exit("ExcitedLevel");
    EXPECT_EQ(Bar(hud->StatepanelExcited), 0.0f) << "leaving empties the bar whatever the speed";
    EXPECT_FALSE(IsShown(hud->Scoree));
    EXPECT_FALSE(hooks->tspeed);

    // The flag lets the zone clock run. It is set by hand because the exit has just cleared it.
    hooks->tspeed = true;
    hooks->t = 0.0f;
    frames(50, 0.1f);  // 5 s of zone clock: past 10/3 s the bar is full
    Slider(12.0f);
    Enter("AngeryLevel");
    EXPECT_FLOAT_EQ(Bar(hud->StatepanelFear), 0.9f);
}

// The slider is left untouched, so the contact has to end the ride without any help from speed.
// The camera is let go at once, while the panel waits: it is still hidden at 0.9 s and shown by
// 1.1 s.
TEST_F(CartGameHooksTest, AnObstacleContactEndsTheRideASecondLaterEvenWhenSlow) {
    engine::Collision contact;
    contact.collider = &Volume("Obstacle");
    static_cast<engine::PhysicsListener&>(*hooks).OnCollisionEnter(contact);
    EXPECT_FALSE(CameraFollowsCart());
    frames(45, 0.02f);
    EXPECT_FALSE(IsShown(hud->gameOverPanel));
    frames(10, 0.02f);
    EXPECT_TRUE(IsShown(hud->gameOverPanel));
    EXPECT_TRUE(UIManager::isPlayerDieOnce);
}

// Unlike a solid contact, a trigger volume depends on the slider: 9 lets the cart pass with its
// camera attached, 10 ends the ride. The 2 s that follow leave ample time for the panel.
TEST_F(CartGameHooksTest, AnObstacleVolumeEndsTheRideOnlyWhenPassedFast) {
    Slider(9.0f);
    Enter("Obstacle");
    EXPECT_TRUE(CameraFollowsCart());
    Slider(10.0f);
    Enter("Obstacle");
    EXPECT_FALSE(CameraFollowsCart());
    frames(100, 0.02f);
    EXPECT_TRUE(IsShown(hud->gameOverPanel));
}

TEST_F(CartGameHooksTest, RidersTakeTheirSeatsAfterTwoPointEightSeconds) {
    // 130 frames make 2.6 s and the next 15 bring it to 2.9 s, so the seating at 2.8 s falls
    // between the two checks. The level's own camera and the walking figures are hidden by then.
    frames(130, 0.02f);
    EXPECT_FALSE(level->Men_InCart[0]->activeSelf());
    frames(15, 0.02f);
    EXPECT_TRUE(level->Men_InCart[0]->activeSelf());
    EXPECT_FALSE(level->Camera->activeSelf());
    EXPECT_FALSE(level->WaypointMen->activeSelf());
}

}  // namespace

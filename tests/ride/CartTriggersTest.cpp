/*
 * Tests the components that act when a cart reaches a piece of track or a body comes near a point:
 * one moves a piece over to another, one holds carts until another cart arrives, and one pushes a
 * body. Each test lays its own scene with the rig, puts the component on an object of its own,
 * fills in its public fields before the first step and then runs frames with Step(). Results are
 * read from the track links, the bodies and the enabled flag, which the switch and the freezer
 * clear once they are done.
 */
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "ride/CartFreezer.h"
#include "ride/ReverseForce.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "ride/TriggerTrackSwitch.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

using engine::GameObject;
using testing_support::SameRotation;
using testing_support::VecNear;

// glm::quat takes w first, so the default {1, 0, 0, 0} is no rotation.
SimpleTransform At(const glm::vec3& position, const glm::quat& rotation = {1, 0, 0, 0}) {
    return SimpleTransform(position, rotation);
}

// An end pose relative to the piece's own start: ten units straight ahead. Two of them chained
// from the origin meet at z = 10.
const SimpleTransform kTen({0, 0, 10}, {1, 0, 0, 0});

// The cart's rig laid out by each test itself.
class CartTriggersTest : public CartRig {
protected:
    // Leaves out the rig's default piece and cart. Until a test adds a cart, cart() has nothing to
    // refer to and must not be called.
    void SetUp() override {}
};

// The cart waits on a piece of its own; `switched` follows `before`; `switchedTo` lies
// elsewhere, turned a quarter round.
class TriggerTrackSwitchTest : public CartTriggersTest {
protected:
    // AddChain links the two pieces, so the switched piece has a neighbour to lose. The trigger's
    // cart stays unset here, and each test decides whether and where to add one.
    void SetUp() override {
        triggerTrack = &AddPiece(At({-30, 0, 0}), kTen, "trigger");
        waiting = &AddPiece(At({-50, 0, 0}), kTen, "waiting");
        const auto line = AddChain(At({0, 0, 0}), {kTen, kTen});
        before = line[0];
        switched = line[1];
        switchedTo = &AddPiece(At({30, 0, 0}, engine::math::Euler({0, 90, 0})), kTen, "switched to");
        trigger = &GameObject::Create("trigger switch").AddComponent<TriggerTrackSwitch>();
        trigger->triggerTrack = triggerTrack;
        trigger->switched = switched;
        trigger->switchedTo = switchedTo;
    }

    Track* triggerTrack = nullptr;
    Track* waiting = nullptr;
    Track* before = nullptr;
    Track* switched = nullptr;
    Track* switchedTo = nullptr;
    TriggerTrackSwitch* trigger = nullptr;
};

TEST_F(TriggerTrackSwitchTest, WaitsForItsCartOnItsPiece) {
    trigger->triggerCart = &AddCart(*waiting, 0.5f);
    Step(20);
    EXPECT_TRUE(trigger->enabled());
    EXPECT_EQ(switched->PrevTrack(), before);
    EXPECT_EQ(before->NextTrack(), switched);
}

TEST_F(TriggerTrackSwitchTest, TurnsTheSwitchedStartToMeetTheOtherStartOnceAndSwitchesOff) {
    trigger->triggerCart = &AddCart(*triggerTrack, 0.5f);
    Step();
    EXPECT_FALSE(trigger->enabled());
    // The old neighbour must let go as well, or it would still lead to a piece that has moved
    // away.
    EXPECT_EQ(before->NextTrack(), nullptr);
    const SimpleTransform start = switched->TrackAbsoluteStart();
    EXPECT_TRUE(VecNear(start.position, switchedTo->TrackAbsoluteStart().position));
    // The two starts meet back to back: the other piece heads 90 degrees, so this one must head 90
    // + 180 = 270. That is why each becomes the other's previous piece below.
    EXPECT_TRUE(SameRotation(start.rotation, engine::math::Euler({0, 270, 0})));
    EXPECT_EQ(switched->PrevTrack(), switchedTo);
    EXPECT_EQ(switchedTo->PrevTrack(), switched);
}

TEST_F(TriggerTrackSwitchTest, MissingCartSwitchesItOffWithAWarning) {
    Step();
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(engine::Log::Contains("The trigger switch is missing its cart or one of its pieces",
                                      engine::LogLevel::Warning));
    EXPECT_EQ(switched->PrevTrack(), before);
}

// Two carts on a driving piece are frozen until a third, rolling along its own line,
// reaches the unlocking piece.
TEST_F(CartTriggersTest, FrozenCartsStandStillUntilTheUnlockingCartArrives) {
    Track& driving = AddPiece(At({-20, 0, 0}), SimpleTransform({0, 0, 100}, {1, 0, 0, 0}), "driving");
    *driving.acceleration = SpeedAndForce{5.0f, 100.0f, ActDirection::Both};
    // Both carts stand on an accelerating piece, so they would drive off at once if they were not
    // held.
    TrackCart& first = AddCart(driving, 0.1f, false, "first");
    TrackCart& second = AddCart(driving, 0.2f, false, "second");
    const auto line = AddChain(At({0, 0, 0}), {kTen, kTen});
    TrackCart& unlocker = AddCart(*line[0], 0.5f, false, "unlocker");
    unlocker.GetComponent<engine::Rigidbody>()->setVelocity({0, 0, 5});
    CartFreezer& freezer = GameObject::Create("freezer").AddComponent<CartFreezer>();
    freezer.cartsToFreeze = {&first, &second};
    freezer.unlockCar = &unlocker;
    freezer.unlockPoint = line[1];
    const glm::vec3 firstAt = first.transform().position();

    Step();
    EXPECT_TRUE(first.GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(second.GetComponent<engine::Rigidbody>()->isKinematic());
    // The unlocking cart starts 5 units before the joint at speed 5 and needs about one second.
    // The limit of 3 seconds ends the loop if it never arrives, and the assertion after it tells
    // the two outcomes apart.
    while (unlocker.CurrentTrack() != line[1] && engine::Time::time() < 3.0f) {
        EXPECT_TRUE(VecNear(first.transform().position(), firstAt));
        EXPECT_TRUE(freezer.enabled());
        Step();
    }
    ASSERT_EQ(unlocker.CurrentTrack(), line[1]);
    // One more frame gives the freezer an update in which the cart is already on the unlocking
    // piece.
    Step();
    EXPECT_FALSE(freezer.enabled());
    EXPECT_FALSE(first.GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(second.GetComponent<engine::Rigidbody>()->isKinematic());
    Step(25);
    EXPECT_GT(first.transform().position().z - firstAt.z, 0.5f) << "driven off once let go";
}

struct PushCase {
    float distance;
    bool pushed;
};

class ReverseForcePush : public CartTriggersTest, public testing::WithParamInterface<PushCase> {};

TEST_P(ReverseForcePush, PushesABodyInsideTheSphereOncePerFrame) {
    GameObject& ball = GameObject::Create("ball");
    ball.transform().setPosition({GetParam().distance, 0, 0});
    ball.AddComponent<engine::SphereCollider>().setRadius(0.2f);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    ReverseForce& push = GameObject::Create("push").AddComponent<ReverseForce>();
    push.thingToReverse = &body;
    push.triggerDistance = 1.0f;
    push.force = {0, 0, 10};
    // The push of a frame's update acts in the next frame's physics step.
    Step(2);
    // Two frames have run but only the first push has acted, so a force of 10 for one step of 0.02
    // s gives a velocity of 0.2.
    EXPECT_TRUE(VecNear(body.velocity(), {0, 0, GetParam().pushed ? 10.0f * kStep : 0.0f}, 1e-4f));
}

// A distance equal to the trigger distance does not count. It is measured to the body's position,
// not its surface: at 1.0 the ball of radius 0.2 reaches in to 0.8 and is still not pushed.
INSTANTIATE_TEST_SUITE_P(Distances, ReverseForcePush,
                         testing::Values(PushCase{0.5f, true}, PushCase{1.0f, false}, PushCase{1.5f, false}));

}  // namespace
}  // namespace Velocor::Track

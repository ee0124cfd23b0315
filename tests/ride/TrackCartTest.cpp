/*
 * The tests put a box-shaped cart on pieces of track, give it a velocity or a drive, and step the
 * physics world to see how the ride goes. They cover drives and brakes, the ways a piece can end,
 * changes from piece to piece, a moving piece, switching the cart off and a collision at speed.
 * Most checks compare the body's motion with numbers worked out from a mass of 1 and a step of
 * 0.02 s. A new cart takes up its piece in its first step, so several tests step once before they
 * look at joints or add listeners.
 */
#include "ride/TrackCart.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "ride/Track.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

using engine::math::Euler;
using testing_support::VecNear;

// The rotation is the identity quaternion, written w first, so the end points the same way as the
// start.
SimpleTransform Straight(float length) { return SimpleTransform({0, 0, length}, {1, 0, 0, 0}); }

class TrackCartTest : public CartRig {
protected:
    // Left empty so that the rig's own track and cart are not set up; each test lays its own.
    void SetUp() override {}

    // A level piece from the origin along +Z.
    static Track& Level(float length, EndOfLineBehavior end = EndOfLineBehavior::FallOffTrack) {
        Track& piece = AddPiece(SimpleTransform(), Straight(length));
        piece.outOfTrack = end;
        return piece;
    }

    // Signed speed along +Z: negative when the cart moves back towards the origin.
    float Along() const { return glm::dot(cartBody().velocity(), glm::vec3(0, 0, 1)); }
};

struct DriveCase {
    const char* name;
    float maxForce;
    bool prorate;
    float speedAfterOneStep;  // from 9.5, towards a target of 10
};
void PrintTo(const DriveCase& c, std::ostream* out) { *out << c.name; }

class Drive : public TrackCartTest, public ::testing::WithParamInterface<DriveCase> {};

// Mass 1 and a 0.02 s step: a force F adds F / 50 to the speed.
TEST_P(Drive, PushesTowardsTheTargetSpeedWithAtMostItsForce) {
    Track& piece = Level(100);
    piece.acceleration->maxForce = GetParam().maxForce;
    TrackCart& added = AddCart(piece, 0.1f);
    added.prorateForces = GetParam().prorate;
    cartBody().setVelocity({0, 0, 9.5f});
    Step();
    EXPECT_NEAR(Along(), GetParam().speedAfterOneStep, 1e-4f);
}

// From 9.5 to 10 takes a force of 0.5 * 50 = 25. Prorating cuts 100 down to that; without it the
// full 100 adds 2 and overshoots to 11.5. A force of 10 is below 25, so it is used whole and adds
// 0.2.
INSTANTIATE_TEST_SUITE_P(Forces, Drive,
                         ::testing::Values(DriveCase{"DefaultIsOff", 0, true, 9.5f},
                                           DriveCase{"ProratedToJustReachTheTarget", 100, true, 10.0f},
                                           DriveCase{"FullWithoutProrating", 100, false, 11.5f},
                                           DriveCase{"WeakerThanTheProratedForce", 10, true, 9.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackCartTest, HoldingBrakeHoldsUnderItsForceBreaksOverItAndIsOffForTheNextStep) {
    constexpr float kBrakeForce = 10.0f;
    Track& piece = Level(100);
    *piece.brakes = {0.0f, kBrakeForce, ActDirection::Both};
    AddCart(piece, 0.1f);
    Step();
    // An assertion rather than an expectation, because the next line dereferences the joint.
    ASSERT_TRUE(cart().brakeJoint) << "a standing cart is taken hold of";
    EXPECT_EQ(cart().brakeJoint->breakForce(), kBrakeForce);

    Step(150);  // longer than a resting body takes to fall asleep: the held cart still answers pushes
    const glm::vec3 held = cartObject().transform().position();
    // Each push is 9.5, just under the 10 at which the joint breaks, and is given anew before each
    // step.
    for (int i = 0; i < 25; ++i) {
        cartBody().AddForce({0, 0, 0.95f * kBrakeForce});
        Step();
    }
    // Tolerance: the joint takes back its small give by error reduction each step.
    EXPECT_TRUE(VecNear(cartObject().transform().position(), held, 1e-3f));

    // 10.5 is just over the breaking force, so this single push frees the cart.
    cartBody().AddForce({0, 0, 1.05f * kBrakeForce});
    Step();
    // The count stands at 2 after the step that broke the hold; the brakes then sit out one step
    // and grip again in the one after.
    EXPECT_EQ(cart().brakesCooldown, 2);
    EXPECT_FALSE(cart().brakeJoint);
    const float broken = Along();
    ASSERT_GT(broken, 0.0f);

    Step();  // the brakes are off: nothing slows the cart
    EXPECT_NEAR(Along(), broken, 1e-5f);
    EXPECT_FALSE(cart().brakeJoint);

    Step();  // on again: slow enough to be stopped in one step, and held
    EXPECT_NEAR(Along(), 0.0f, 1e-4f);
    EXPECT_TRUE(cart().brakeJoint);
}

TEST_F(TrackCartTest, OffAnOpenEndTheCartIsLetGoHalfAUnitPastTheEnd) {
    Track& piece = Level(10);
    AddCart(piece, 0.8f);
    cartBody().setVelocity({0, 0, 5});
    Step();
    std::vector<float> leftAt;
    // Records how far past the end the cart is at the moment the piece is left, for comparison
    // with the position read before that step.
    piece.onCartLeave.Add([&](TrackCart&) { leftAt.push_back(cartObject().transform().position().z - 10); });

    float pastEnd = 0.0f;  // where the cart was when the step began
    // The cart starts 2 units before the end and covers 0.1 a step, so it needs about 25 steps;
    // 100 only bounds the loop.
    for (int i = 0; i < 100 && cart().CurrentTrack(); ++i) {
        pastEnd = cartObject().transform().position().z - 10;
        ASSERT_LT(pastEnd, 0.5f + 0.1f) << "held no longer than one step past the clearing distance";
        Step();
    }
    ASSERT_EQ(leftAt.size(), 1u);
    EXPECT_GE(pastEnd, 0.5f);
    // Exact equality holds only if the cart is let go before the physics moves its body in that
    // step.
    EXPECT_EQ(leftAt[0], pastEnd) << "the piece was left in that step";
    EXPECT_FALSE(cart().guide);
    EXPECT_FALSE(cart().trackJoint);

    const float height = cartObject().transform().position().y;
    Step(10);
    EXPECT_LT(cartObject().transform().position().y, height - 0.1f) << "a free body falls";
    EXPECT_NEAR(Along(), 5.0f, 1e-4f);
}

TEST_F(TrackCartTest, ContinueStraightRunsOnAlongTheEndTangent) {
    // A quarter turn to the right: the end tangent runs along +X from (10, 0, 10).
    Track& turn = AddPiece(SimpleTransform(), SimpleTransform({10, 0, 10}, Euler({0, 90, 0})));
    turn.outOfTrack = EndOfLineBehavior::ContinueStraight;
    AddCart(turn, 0.9f);
    // The cart is already well into the turn here, so the velocity follows its own forward
    // direction, not +Z.
    cartBody().setVelocity(cartObject().transform().forward() * 10.0f);
    // Two units of travel, enough to pass the end: the last tenth of the turn is only about 1.6
    // units long.
    Step(10);
    ASSERT_TRUE(cart().LastTangent());
    const SimpleTransform end = *cart().LastTangent();
    EXPECT_TRUE(VecNear(end.position, {10, 0, 10}));
    EXPECT_TRUE(VecNear(end.forward(), {1, 0, 0}, 1e-3f));
    for (int i = 0; i < 150; ++i) {
        Step();
        ASSERT_EQ(cart().CurrentTrack(), &turn);
        ASSERT_TRUE(cart().LastTangent() == end) << "the guide stays at the end pose";
        const glm::vec3 offset = cartObject().transform().position() - end.position;
        // Taking away the part of the offset that lies along the tangent leaves the distance from
        // the line, sideways and in height.
        ASSERT_LT(glm::length(offset - end.forward() * glm::dot(offset, end.forward())), 1e-3f) << "step " << i;
    }
    // 150 steps of 0.2 units are 30 more, on top of the 10 where the end lies and the little
    // already ridden past it.
    EXPECT_GT(cartObject().transform().position().x, 40.0f);
    EXPECT_NEAR(glm::length(cartBody().velocity()), 10.0f, 0.05f);
}

struct StopCase {
    const char* name;
    float startFraction;
    // Counted along the piece, not by the way the cart faces: a reversed cart driven Forward still
    // goes towards z = 20, tail first.
    ActDirection drive;
    float driveSpeed;
    glm::vec3 deadEnd;
    bool reversed = false;  // the cart faces the piece's start
};
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class EndStop : public TrackCartTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(EndStop, DrivenIntoADeadEndTheCartStopsHalfAUnitShortOfIt) {
    Track& piece = Level(20, EndOfLineBehavior::EndStop);
    *piece.acceleration = {GetParam().driveSpeed, 20.0f, GetParam().drive};
    AddCart(piece, GetParam().startFraction, GetParam().reversed);
    float nearest = 20.0f;
    for (int i = 0; i < 500; ++i) {
        Step();
        // The closest approach is kept because a cart that ran over the stop and was pushed back
        // would still finish at the right distance.
        nearest = std::min(nearest, glm::distance(cartObject().transform().position(), GetParam().deadEnd));
    }
    EXPECT_GT(nearest, 0.4f) << "stopped, not overrun";
    EXPECT_EQ(cart().CurrentTrack(), &piece);
    // Tolerance: a limit gives a little under the drive pushing on into it.
    EXPECT_NEAR(glm::distance(cartObject().transform().position(), GetParam().deadEnd), 0.5f, 0.02f);
    EXPECT_NEAR(Along(), 0.0f, 0.01f);
}

// ArrivingFast starts at z = 2 and, gaining 20 u/s each second, needs 10 units to reach 20 u/s. It
// then covers 0.4 units a step, nearly the whole clearance of 0.5, when it meets the stop.
INSTANTIATE_TEST_SUITE_P(Ends, EndStop,
                         ::testing::Values(StopCase{"AtTheEnd", 0.6f, ActDirection::Forward, 3, {0, 0, 20}},
                                           StopCase{"AtTheStart", 0.4f, ActDirection::Backward, 3, {0, 0, 0}},
                                           StopCase{"ArrivingFast", 0.1f, ActDirection::Forward, 20, {0, 0, 20}},
                                           StopCase{"BackingIntoTheEnd", 0.6f, ActDirection::Forward, 3, {0, 0, 20}, true},
                                           StopCase{"BackingIntoTheStart", 0.4f, ActDirection::Backward, 3, {0, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Piece b runs from z = 20 back to z = 10, where a ends: the two meet end to end.
TEST_F(TrackCartTest, RollingOntoAPieceLaidTheOtherWayTurnsTheCartAbout) {
    Track& a = Level(10);
    Track& b = AddPiece(SimpleTransform({0, 0, 20}, Euler({0, 180, 0})), Straight(10), "b");
    // The pieces meet at their ends, so each is the other's next piece; neither is a previous one.
    a.SetNextTrack(&b);
    b.SetNextTrack(&a);
    AddCart(a, 0.9f);
    cartBody().setVelocity({0, 0, 2});
    // One unit to go at 0.04 a step takes about 25 steps, well within the limit of 50.
    for (int i = 0; i < 50 && cart().CurrentTrack() != &b; ++i) Step();
    ASSERT_EQ(cart().CurrentTrack(), &b);
    EXPECT_TRUE(cart().cartReversed);
    ASSERT_TRUE(cart().LastTangent());
    EXPECT_TRUE(VecNear(cart().LastTangent()->forward(), {0, 0, 1})) << "the cart's way, against b's";
    EXPECT_NEAR(Along(), 2.0f, 1e-3f);

    Step(50);  // well onto b
    // Stopped first, so that the speed measured below comes from the drive alone.
    cartBody().setVelocity(glm::vec3(0.0f));
    *b.acceleration = {10.0f, 5.0f, ActDirection::Forward};
    Step(5);
    // b runs towards lower z, hence the minus sign: five steps of 5 * 0.02 make -0.5.
    EXPECT_NEAR(Along(), -5.0f * 5 * kStep, 1e-3f) << "driven along b from its start towards its end";
}

TEST_F(TrackCartTest, DisabledCartLetsGoOfEverythingAndFallsFreely) {
    Track& piece = Level(100);
    *piece.brakes = {0.0f, 50.0f, ActDirection::Both};
    AddCart(piece, 0.5f);
    Step(2);
    ASSERT_TRUE(cart().guide && cart().trackJoint && cart().guideJoint && cart().brakeJoint);
    const float height = cartObject().transform().position().y;

    cart().setEnabled(false);
    // Checked before any further step: disabling must drop the guide and the joints at once.
    EXPECT_FALSE(cart().guide || cart().trackJoint || cart().guideJoint || cart().brakeJoint || cart().endJoint);
    EXPECT_EQ(cart().CurrentTrack(), &piece) << "it still names its piece";
    // The speed is updated before the position, so 25 steps fall g * 0.0004 * 325 = 0.13 g, a
    // little more than the 0.125 g of the exact formula.
    constexpr int kSteps = 25;
    Step(kSteps);
    // The physics world's integration: after n steps of free fall, g dt² n(n+1)/2.
    EXPECT_NEAR(cartObject().transform().position().y, height - kGravity * kStep * kStep * kSteps * (kSteps + 1) / 2,
                1e-3f);
    // Looks in the scene itself, as an empty reference in the cart would not show that the guide
    // object is gone.
    EXPECT_EQ(engine::GameObject::Find("TrackCartGuide"), nullptr);
}

TEST_F(TrackCartTest, AtMostOnePieceChangePerStep) {
    const std::vector<Track*> chain = AddChain(SimpleTransform(), {Straight(0.3f), Straight(0.3f), Straight(20)});
    AddCart(*chain[0], 0.5f);
    std::vector<const Track*> entered;
    // Added before the first step so that start-up is recorded too. The piece is captured by
    // value, since the loop variable changes with each turn.
    for (Track* piece : chain) piece->onCartEnter.Add([&entered, piece](TrackCart&) { entered.push_back(piece); });
    cartBody().setVelocity({0, 0, 40});  // 0.8 a step: the predicted point lies on the third piece
    Step();
    // From z = 0.15 the prediction reaches 0.95, past the second piece's end at 0.6, yet the cart
    // may only move on by one piece.
    EXPECT_EQ(cart().CurrentTrack(), chain[1]);
    EXPECT_EQ(entered, (std::vector<const Track*>{chain[0], chain[1]})) << "start-up, then one change";
}

// The piece sits on a platform sliding sideways; the cart rides along the piece.
TEST_F(TrackCartTest, OnAMovingPieceTheCartFollowsThePiece) {
    engine::GameObject& platform = engine::GameObject::Create("platform");
    auto& body = platform.AddComponent<engine::Rigidbody>();
    // A kinematic body goes where MovePosition sends it, so the cart's weight and joints cannot
    // push the platform aside.
    body.setIsKinematic(true);
    Track& piece = AddPiece(SimpleTransform(), Straight(100));
    piece.transform().SetParent(&platform.transform());
    AddCart(piece, 0.1f);
    const float startedAt = cartObject().transform().position().z;
    cartBody().setVelocity({0, 0, 5});
    const glm::vec3 sideways(3, 0, 0);
    for (int i = 1; i <= 50; ++i) {
        body.MovePosition(sideways * (kStep * static_cast<float>(i)));
        Step();
    }
    ASSERT_EQ(cart().trackRB.get(), &body);
    // In the piece's own coordinates the platform's 3 units of sideways travel drop out, leaving
    // only the ride along it: 5 u/s for one second.
    const glm::vec3 onPiece = piece.transform().InverseTransformPoint(cartObject().transform().position());
    EXPECT_NEAR(onPiece.x, 0.0f, 0.01f);
    EXPECT_NEAR(onPiece.y, 0.0f, 0.01f);
    EXPECT_NEAR(onPiece.z, startedAt + 5.0f, 0.01f);
    // The platform's 3 u/s along x must not show up in this velocity.
    EXPECT_TRUE(VecNear(cart().GetVelocityOnTrack(), {0, 0, 5}, 0.01f)) << "measured against the piece";
}

// A small cart at top speed moves four times its own length a step towards a thin wall
// standing across the track.
TEST_F(TrackCartTest, AFastCartMeetsAThinWallInsteadOfPassingThroughIt) {
    Track& piece = Level(100);
    AddCart(piece, 0.1f);
    // At 40 u/s the cart moves 0.8 units a step, while cart and wall together are only 0.25 deep,
    // so checking positions step by step could miss the wall.
    cartObject().GetComponent<engine::BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
    engine::GameObject& wall = engine::GameObject::Create("wall");
    wall.transform().setPosition({0, 0, 30});
    wall.AddComponent<engine::BoxCollider>().setSize({4, 4, 0.05f});
    cartBody().setVelocity({0, 0, 40});
    // Unhindered, 50 steps would carry the cart 40 units, from z = 10 to 50, far beyond the wall
    // at 30.
    Step(50);
    EXPECT_LT(cartObject().transform().position().z, 30.0f);
}

}  // namespace
}  // namespace Velocor::Track

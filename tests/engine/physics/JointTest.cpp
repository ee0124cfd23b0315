#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "engine/math/Math.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ConfigurableJointMotion;
using testing_support::VecNear;

constexpr float kFallForSure = 0.5f;  // a hanging body has fallen further than this

class JointTest : public PhysicsTest {
protected:
    // A body with all six axes of a configurable joint to the world set to `motion`.
    engine::ConfigurableJoint& Joined(engine::Rigidbody& body, ConfigurableJointMotion motion) {
        auto& joint = body.gameObject().AddComponent<engine::ConfigurableJoint>();
        joint.setAllMotions(motion);
        return joint;
    }
};

struct BreakCase {
    const char* name;
    float breakForceOverWeight;
    bool breaks;
};
void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

class FixedJointBreak : public JointTest, public testing::WithParamInterface<BreakCase> {};

// A 2 kg body hangs from the world by a fixed joint, which carries all of its weight.
TEST_P(FixedJointBreak, BreaksOnceUnderALoadAboveItsBreakForce) {
    engine::Rigidbody& body = Box("body", {0, 5, 0});
    body.setMass(2.0f);
    auto& log = body.gameObject().AddComponent<Recorder>();
    auto& joint = body.gameObject().AddComponent<engine::FixedJoint>();
    const float weight = 2.0f * kGravity;
    joint.setBreakForce(GetParam().breakForceOverWeight * weight);
    engine::Ref<engine::FixedJoint> handle(joint);
    const float breakForce = joint.breakForce();
    Step(50);
    if (GetParam().breaks) {
        ASSERT_THAT(log.log, testing::ElementsAre("joint break"));
        // Bullet caps the row at the threshold: the joint carried its break force, no more.
        EXPECT_NEAR(log.breakForces[0], breakForce, 1e-3f * weight);
        EXPECT_FALSE(handle) << "a broken joint is destroyed";
        EXPECT_LT(body.transform().position().y, 5.0f - kFallForSure);
    } else {
        EXPECT_TRUE(log.log.empty());
        // Tolerance: the joint corrects its sag by error reduction, a little each step.
        EXPECT_TRUE(VecNear(body.transform().position(), {0, 5, 0}, 1e-3f));
        EXPECT_TRUE(VecNear(handle->currentForce(), {0, weight, 0}, 0.01f * weight));
    }
}
INSTANTIATE_TEST_SUITE_P(Loads, FixedJointBreak,
                         testing::Values(BreakCase{"weak", 0.5f, true}, BreakCase{"strong", 2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two bodies of different mass, each hung from the world by its own joint, one of them
// built with its bodies swapped: each joint reports the weight it carries, not the other's.
TEST_F(JointTest, EachJointReportsTheForceOfItsOwnBody) {
    engine::Rigidbody& light = Box("light", {0, 5, 0});
    light.setMass(0.5f);
    engine::Rigidbody& heavy = Box("heavy", {3, 5, 0});
    heavy.setMass(3.0f);
    auto& lightJoint = light.gameObject().AddComponent<engine::FixedJoint>();
    auto& heavyJoint = Joined(heavy, ConfigurableJointMotion::Locked);
    heavyJoint.setSwapBodies(true);
    Step(30);
    EXPECT_TRUE(VecNear(lightJoint.currentForce(), {0, 0.5f * kGravity, 0}, 0.01f * kGravity));
    EXPECT_TRUE(VecNear(heavyJoint.currentForce(), {0, 3.0f * kGravity, 0}, 0.03f * kGravity));
}

class OneAxisBrake : public JointTest, public testing::WithParamInterface<BreakCase> {};

// The cart's holding brake: a joint locking only the track axis. It carries the drive
// alone, so it holds just under its break force and breaks just over it.
TEST_P(OneAxisBrake, HoldsOrBreaksAgainstADrive) {
    engine::Rigidbody& cart = Box("cart", {0, 0, 0});
    auto& log = cart.gameObject().AddComponent<Recorder>();
    auto& brake = Joined(cart, ConfigurableJointMotion::Free);
    brake.setZMotion(ConfigurableJointMotion::Locked);
    const float breakForce = 10.0f;
    brake.setBreakForce(breakForce);
    Step();
    for (int i = 0; i < 50; ++i) {
        cart.AddForce({0, 0, GetParam().breakForceOverWeight * breakForce});
        Step();
    }
    EXPECT_EQ(log.log.size(), GetParam().breaks ? 1u : 0u);
    if (GetParam().breaks)
        EXPECT_GT(cart.transform().position().z, kFallForSure);
    else
        EXPECT_NEAR(cart.transform().position().z, 0.0f, 1e-3f);
    EXPECT_LT(cart.transform().position().y, -kFallForSure) << "the free axes stay free";
}
INSTANTIATE_TEST_SUITE_P(Drives, OneAxisBrake,
                         testing::Values(BreakCase{"under", 0.95f, false}, BreakCase{"over", 1.05f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SliderCase {
    const char* name;
    glm::vec3 bodyEuler;
    glm::vec3 axis;
    glm::vec3 secondaryAxis;
    glm::vec3 freeDirection;  // in the world
};
void PrintTo(const SliderCase& c, std::ostream* out) { *out << c.name; }

class Slider : public JointTest, public testing::WithParamInterface<SliderCase> {};

// Only linear z is free: a body kicked in every direction slides along the joint's z
// (axis × secondary axis, in the body's frame) and does not turn.
TEST_P(Slider, MovesAlongTheJointZOnly) {
    const SliderCase& c = GetParam();
    engine::Rigidbody& body = Box("body", {1, 2, 3});
    body.transform().setRotation(engine::math::Euler(c.bodyEuler));
    const glm::quat rotation = body.transform().rotation();
    body.setUseGravity(false);
    auto& joint = Joined(body, ConfigurableJointMotion::Locked);
    joint.setZMotion(ConfigurableJointMotion::Free);
    joint.setAxis(c.axis);
    joint.setSecondaryAxis(c.secondaryAxis);
    Step();
    body.setVelocity({1, 1, 1});
    body.setAngularVelocity({1, 2, 3});
    Step(50);
    const glm::vec3 moved = body.transform().position() - glm::vec3(1, 2, 3);
    const float along = glm::dot(moved, c.freeDirection);
    EXPECT_NEAR(along, 1.0f, 0.02f);  // one second at the kick's speed along the free axis
    EXPECT_TRUE(VecNear(moved - along * c.freeDirection, {0, 0, 0}, 0.01f));
    EXPECT_TRUE(testing_support::SameRotation(body.transform().rotation(), rotation, 1.0f));
}
INSTANTIATE_TEST_SUITE_P(
    Frames, Slider,
    testing::Values(SliderCase{"plain", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                    SliderCase{"yawedBody", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, engine::math::Euler({0, 90, 0}) * glm::vec3(0, 0, 1)},
                    SliderCase{"turnedAxes", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class SwapBodies : public JointTest, public testing::WithParamInterface<bool> {};

// Free to turn and to slide along z: the slide follows the leading frame. Led by the
// body, the free line turns with it; led by the world (swapped), it stays world z.
TEST_P(SwapBodies, DecidesWhoseFrameTheSlideFollows) {
    const bool swap = GetParam();
    engine::Rigidbody& body = Box("body", {0, 0, 0});
    body.setUseGravity(false);
    auto& joint = Joined(body, ConfigurableJointMotion::Free);
    joint.setXMotion(ConfigurableJointMotion::Locked);
    joint.setYMotion(ConfigurableJointMotion::Locked);
    joint.setSwapBodies(swap);
    Step();
    body.transform().setRotation(engine::math::Euler({0, 90, 0}));  // its z now lies along world x
    body.setVelocity({1, 0, 0});
    Step(50);
    EXPECT_NEAR(std::abs(body.transform().position().x), swap ? 0.0f : 1.0f, 0.02f);
}
INSTANTIATE_TEST_SUITE_P(Swap, SwapBodies, testing::Bool());

struct LimitCase {
    const char* name;
    float lower;
    float upper;
    float speed;
    float expectedZ;
    bool swap = false;
};
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class LinearLimit : public JointTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(LinearLimit, StopsTheBodyAtTheLimitDistance) {
    const LimitCase& c = GetParam();
    engine::Rigidbody& body = Box("body", {0, 0, 0});
    body.setUseGravity(false);
    auto& joint = Joined(body, ConfigurableJointMotion::Locked);
    joint.setZMotion(ConfigurableJointMotion::Limited);
    joint.setSwapBodies(c.swap);
    if (c.lower == -c.upper)
        joint.setLinearLimit(c.upper);
    else
        joint.setLinearLimitRange(c.lower, c.upper);
    Step();
    body.setVelocity({0, 0, c.speed});
    Step(50);
    // Tolerance: the stop takes the error out over a few steps.
    EXPECT_NEAR(body.transform().position().z, c.expectedZ, 0.02f);
}
INSTANTIATE_TEST_SUITE_P(
    Limits, LinearLimit,
    testing::Values(LimitCase{"forward", -0.5f, 0.5f, 2, 0.5f}, LimitCase{"backward", -0.5f, 0.5f, -2, -0.5f},
                    LimitCase{"oneSidedFreeWay", -std::numeric_limits<float>::infinity(), 0.5f, -2, -2},
                    LimitCase{"oneSidedStop", -std::numeric_limits<float>::infinity(), 0.5f, 2, 0.5f},
                    LimitCase{"oneSidedSwapped", -std::numeric_limits<float>::infinity(), 0.5f, 2, 0.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The cart's end stop: the connected anchor placed by hand, in the world, short of the
// track's end; the body stops a limit's distance past it.
TEST_F(JointTest, AnExplicitConnectedAnchorPlacesTheStop) {
    engine::Rigidbody& body = Box("body", {0, 0, 0});
    body.setUseGravity(false);
    auto& stop = Joined(body, ConfigurableJointMotion::Free);
    stop.setZMotion(ConfigurableJointMotion::Limited);
    stop.setAutoConfigureConnectedAnchor(false);
    stop.setConnectedAnchor({0, 0, 0.3f});
    stop.setLinearLimit(0.5f);
    Step();
    body.setVelocity({0, 0, 2});
    Step(50);
    EXPECT_NEAR(body.transform().position().z, 0.8f, 0.02f);
}

TEST_F(JointTest, AnAutomaticConnectedAnchorIsReportedInTheConnectedBodysSpace) {
    engine::Rigidbody& body = Box("body", {1, 2, 3});
    engine::Rigidbody& other = Box("other", {1, 0, 0});
    other.transform().setLocalScale({2, 2, 2});
    auto& joint = body.gameObject().AddComponent<engine::ConfigurableJoint>();
    joint.setAnchor({0, 0, 1});
    joint.setConnectedBody(&other);
    Step();
    // The anchor sits at (1, 2, 4) in the world: (0, 2, 4) from the other body, halved by its scale.
    EXPECT_TRUE(VecNear(joint.connectedAnchor(), {0, 1, 2}, 1e-5f));
}

class Reanchor : public JointTest, public testing::WithParamInterface<bool> {};

// A joint to the world holds its body where it was built. Assigning the connected body
// again (even the same one) builds it anew where the body is now: the guide is
// re-anchored that way every step.
TEST_P(Reanchor, AssigningTheConnectedBodyTakesTheCurrentPose) {
    const bool reassign = GetParam();
    engine::Rigidbody& body = Box("body", {0, 0, 0});
    body.setUseGravity(false);
    auto& joint = Joined(body, ConfigurableJointMotion::Locked);
    Step();
    body.transform().setPosition({0, 0, 2});
    if (reassign) joint.setConnectedBody(nullptr);
    Step(50);
    EXPECT_NEAR(body.transform().position().z, reassign ? 2.0f : 0.0f, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Assign, Reanchor, testing::Bool());

TEST_F(JointTest, AJointWhoseConnectedBodyIsDestroyedHoldsOnToTheWorld) {
    engine::Rigidbody& holder = Box("holder", {0, 6, 0});
    holder.setIsKinematic(true);
    engine::Rigidbody& body = Box("body", {0, 5, 0});
    auto& joint = body.gameObject().AddComponent<engine::FixedJoint>();
    joint.setConnectedBody(&holder);
    Step(5);
    engine::GameObject::Destroy(holder.gameObject());
    Step(20);
    EXPECT_EQ(joint.connectedBody(), nullptr);
    EXPECT_NEAR(body.transform().position().y, 5.0f, 0.01f);
}

// Either body of a joint leaves the world for a while: the joint lets go, and holds again
// (on the poses of the moment) once the body is back.
class BodyAway : public JointTest, public testing::WithParamInterface<bool> {};

TEST_P(BodyAway, SuspendsTheJointUntilItComesBack) {
    const bool ownBodyLeaves = GetParam();
    engine::Rigidbody& holder = Box("holder", {0, 6, 0});
    holder.setIsKinematic(true);
    engine::Rigidbody& body = Box("body", {0, 5, 0});
    body.gameObject().AddComponent<engine::FixedJoint>().setConnectedBody(&holder);
    Step(5);
    engine::Rigidbody& leaving = ownBodyLeaves ? body : holder;
    leaving.setEnabled(false);
    Step(10);
    if (!ownBodyLeaves) {
        EXPECT_LT(body.transform().position().y, 5.0f - kFallForSure * 0.1f);  // let go
    }
    leaving.setEnabled(true);
    Step();
    const float heldAt = body.transform().position().y;
    Step(20);
    EXPECT_NEAR(body.transform().position().y, heldAt, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Leaving, BodyAway, testing::Bool(),
                         [](const auto& info) { return info.param ? "ownBody" : "connectedBody"; });

TEST_F(JointTest, JoinedBodiesMoveTogether) {
    engine::Rigidbody& a = Box("a", {0, 0, 0});
    engine::Rigidbody& b = Box("b", {2, 0, 0});
    a.setUseGravity(false);
    b.setUseGravity(false);
    a.gameObject().AddComponent<engine::FixedJoint>().setConnectedBody(&b);
    Step();
    b.setVelocity({2, 0, 0});  // along the line between them: the pair shares it, unturned
    Step(25);
    EXPECT_NEAR(glm::length(b.transform().position() - a.transform().position()), 2.0f, 0.01f);
    EXPECT_TRUE(VecNear(a.velocity(), {1, 0, 0}, 0.01f));
    EXPECT_TRUE(VecNear(b.velocity(), {1, 0, 0}, 0.01f));
}

}  // namespace
}  // namespace physics_test

/*
 * Checks a pose made of position and rotation without scale: the repair of unusable values, the
 * changing calls against their copying twins, directions, blending, products, equality, text, and
 * the exchange with scene objects. The plain value tests build their poses directly and share
 * nothing. The tests at the end need scene objects, so a fixture places a parent and a child
 * before each of them. EXPECT_EQ on whole poses goes through the type's own tolerant equality,
 * while VecNear and SameRotation take results that trigonometry has rounded.
 */
#include "ride/SimpleTransform.h"

#include <cmath>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/support/EngineFixture.h"

namespace Velocor::Track {
namespace {

using engine::math::AngleAxis;
using engine::math::kIdentityRotation;
namespace Vector3 = engine::math::Vector3;
using testing_support::SameRotation;
using testing_support::VecNear;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A zero quaternion has no length to divide by, so normalising it cannot work; the constructor has
// to put in the identity and leave the position alone.
TEST(SimpleTransform, ZeroedRotationBecomesTheIdentity) {
    const SimpleTransform pose({1, 2, 3}, glm::quat(0, 0, 0, 0));
    EXPECT_EQ(pose.rotation, kIdentityRotation);
    EXPECT_EQ(pose.position, glm::vec3(1, 2, 3));
}

TEST(SimpleTransform, IdentityIsTheOriginFacingForward) {
    EXPECT_EQ(SimpleTransform::identity.position, Vector3::zero);
    EXPECT_EQ(SimpleTransform::identity.rotation, kIdentityRotation);
    // Differs from the identity in both parts, so a reset that missed one of them would show.
    SimpleTransform pose({4, 5, 6}, AngleAxis(30, Vector3::up));
    pose.SetIdentity();
    EXPECT_EQ(pose, SimpleTransform::identity);
}

struct RepairCase {
    const char* what;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 repairedPosition;
    glm::quat repairedRotation;
};

class MakeValid : public testing::TestWithParam<RepairCase> {};

TEST_P(MakeValid, RepairsInPlace) {
    const RepairCase& c = GetParam();
    SimpleTransform pose;
    pose.position = c.position;
    pose.rotation = c.rotation;  // set directly, past the constructor's own repair
    SimpleTransform& result = pose.MakeValid();
    // The call returns the pose itself, not a copy, so it can be chained.
    EXPECT_EQ(&result, &pose);
    // Zero tolerance: a repaired component must be exact, and a good one must come through
    // unchanged.
    EXPECT_TRUE(VecNear(pose.position, c.repairedPosition, 0.0f)) << c.what;
    EXPECT_EQ(pose.rotation, c.repairedRotation) << c.what;
}

// Positions are repaired component by component: (NaN, 2, -infinity) keeps its 2 and becomes (0,
// 2, 0). A rotation with a single bad component is given up whole, since the rest no longer
// describes a turn. One that is merely too long is normalised: y = 2 with length 2 becomes y = 1.
INSTANTIATE_TEST_SUITE_P(
    BrokenPoses, MakeValid,
    testing::Values(RepairCase{"zeroed rotation", {1, 2, 3}, glm::quat(0, 0, 0, 0), {1, 2, 3}, kIdentityRotation},
                    RepairCase{"NaN and infinite position", {kNaN, 2, -kInfinity}, kIdentityRotation, {0, 2, 0},
                               kIdentityRotation},
                    RepairCase{"NaN rotation", {1, 2, 3}, glm::quat(kNaN, 0, 1, 0), {1, 2, 3}, kIdentityRotation},
                    RepairCase{"infinite rotation", {1, 2, 3}, glm::quat(1, kInfinity, 0, 0), {1, 2, 3},
                               kIdentityRotation},
                    RepairCase{"long rotation", {1, 2, 3}, glm::quat(0, 0, 2, 0), {1, 2, 3}, glm::quat(0, 0, 1, 0)}));

TEST(SimpleTransform, AboutFaceTurnsAboutItsOwnUp) {
    // Pitched by 30 degrees so that its own up is not the world's. A half turn about the world's
    // up would tip the up direction from (0, 0.87, 0.5) to (0, 0.87, -0.5), or the reverse, and
    // fail below.
    SimpleTransform pose({1, 2, 3}, AngleAxis(30, Vector3::right));
    const glm::vec3 upBefore = pose.up();
    const glm::vec3 forwardBefore = pose.forward();

    const SimpleTransform turned = pose.AboutFaced();
    EXPECT_TRUE(VecNear(pose.forward(), forwardBefore));  // the copy turned, not the original
    EXPECT_TRUE(VecNear(turned.up(), upBefore));
    EXPECT_TRUE(VecNear(turned.forward(), -forwardBefore));

    SimpleTransform& result = pose.AboutFace();
    EXPECT_EQ(&result, &pose);
    EXPECT_EQ(pose, turned);
}

TEST(SimpleTransform, ScaleMultipliesOnlyThePosition) {
    SimpleTransform pose({1, 2, 3}, AngleAxis(30, Vector3::up));
    // Growth, zero and mirroring in one go: (1, 2, 3) becomes (2, 0, -3). The negative factor must
    // not leak into the rotation.
    const SimpleTransform scaled = pose.Scaled({2, 0, -1});
    EXPECT_EQ(pose.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(scaled.position, glm::vec3(2, 0, -3));
    EXPECT_EQ(scaled.rotation, pose.rotation);

    SimpleTransform& result = pose.Scale({2, 0, -1});
    EXPECT_EQ(&result, &pose);
    EXPECT_EQ(pose, scaled);
}

TEST(SimpleTransform, DirectionsFollowTheRotation) {
    // A positive turn about up takes +Z to +X and +X to -Z, which fixes the sign convention for
    // the code that builds rotations. The position is away from the origin to show that directions
    // ignore it.
    const SimpleTransform pose({5, 5, 5}, AngleAxis(90, Vector3::up));
    EXPECT_TRUE(VecNear(pose.forward(), Vector3::right));
    EXPECT_TRUE(VecNear(pose.backward(), Vector3::left));
    EXPECT_TRUE(VecNear(pose.right(), Vector3::back));
    EXPECT_TRUE(VecNear(pose.left(), Vector3::forward));
    EXPECT_TRUE(VecNear(pose.up(), Vector3::up));
    EXPECT_TRUE(VecNear(pose.down(), Vector3::down));
}

TEST(SimpleTransform, LerpClampsTheFraction) {
    const SimpleTransform a({0, 0, 0}, kIdentityRotation);
    const SimpleTransform b({10, 0, 0}, AngleAxis(90, Vector3::up));
    const SimpleTransform half = SimpleTransform::Lerp(a, b, 0.5f);
    EXPECT_TRUE(VecNear(half.position, {5, 0, 0}));
    EXPECT_TRUE(SameRotation(half.rotation, AngleAxis(45, Vector3::up)));
    // Unclamped, a fraction of 2 would run on to x = 20 and -1 would go back to x = -10.
    EXPECT_EQ(SimpleTransform::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(SimpleTransform::Lerp(a, b, -1.0f), a);
}

TEST(SimpleTransform, ProductsReadTheRightSideInTheLeftFrame) {
    const SimpleTransform outer({1, 0, 0}, AngleAxis(90, Vector3::up));
    const SimpleTransform inner({0, 0, 2}, AngleAxis(90, Vector3::up));
    // The point is turned first and moved second: (0, 0, 2) turns to (2, 0, 0), and adding (1, 0,
    // 0) gives (3, 0, 0). Moving first would give (2, 0, -1).
    EXPECT_TRUE(VecNear(outer * glm::vec3(0, 0, 2), {3, 0, 0}));

    const SimpleTransform both = outer * inner;
    EXPECT_TRUE(VecNear(both.position, {3, 0, 0}));
    EXPECT_TRUE(SameRotation(both.rotation, AngleAxis(180, Vector3::up)));
    // Combining two poses and then applying the result must equal applying them one after the
    // other, the right one first.
    EXPECT_TRUE(VecNear(both * glm::vec3(0, 1, 1), outer * (inner * glm::vec3(0, 1, 1))));
}

struct EqualityCase {
    const char* what;
    SimpleTransform other;
    bool equal;
};

class PoseEquality : public testing::TestWithParam<EqualityCase> {};

TEST_P(PoseEquality, ToleratesOnlyTinyDifferences) {
    const SimpleTransform pose({1, 2, 3}, AngleAxis(20, Vector3::up));
    const EqualityCase& c = GetParam();
    EXPECT_EQ(pose == c.other, c.equal) << c.what;
    // Both operators are checked so that they stay opposites for each case.
    EXPECT_EQ(pose != c.other, !c.equal) << c.what;
}

// The limits lie between the passing and failing cases: from 0.000001 to 0.001 for positions, from
// 0.1 to 1 degree for rotations. A negated quaternion describes the same turn yet counts as
// different here, so equality is no test for whether two poses face the same way.
INSTANTIATE_TEST_SUITE_P(
    Differences, PoseEquality,
    testing::Values(
        EqualityCase{"positions 0.000001 apart", {{1, 2, 3.000001f}, AngleAxis(20, Vector3::up)}, true},
        EqualityCase{"positions 0.001 apart", {{1, 2, 3.001f}, AngleAxis(20, Vector3::up)}, false},
        EqualityCase{"rotations 0.1 degrees apart", {{1, 2, 3}, AngleAxis(20.1f, Vector3::up)}, true},
        EqualityCase{"rotations 1 degree apart", {{1, 2, 3}, AngleAxis(21, Vector3::up)}, false},
        EqualityCase{"negated quaternion", {{1, 2, 3}, -AngleAxis(20, Vector3::up)}, false}));

TEST(SamePose, AbsentPosesEqualOnlyEachOther) {
    const SimpleTransform a({1, 2, 3}, kIdentityRotation);
    const SimpleTransform b({1, 2, 3}, kIdentityRotation);
    const SimpleTransform c({1, 2, 4}, kIdentityRotation);
    EXPECT_TRUE(SamePose(nullptr, nullptr));
    EXPECT_FALSE(SamePose(&a, nullptr));
    EXPECT_FALSE(SamePose(nullptr, &a));
    // Two separate objects with equal contents: the poses are compared by value, not by address.
    EXPECT_TRUE(SamePose(&a, &b));
    EXPECT_FALSE(SamePose(&a, &c));
}

TEST(SimpleTransform, TextShowsOneDecimalPerComponent) {
    const SimpleTransform pose({1, 2.26f, -3}, kIdentityRotation);
    // 2.26 is rounded, not cut, to 2.3. The rotation is written x, y, z, w, so the identity ends
    // in 1.0, although the glm constructor calls in these tests take w first.
    EXPECT_EQ(pose.ToString(), "((1.0, 2.3, -3.0), (0.0, 0.0, 0.0, 1.0))");
    std::ostringstream out;
    out << pose;
    EXPECT_EQ(out.str(), pose.ToString());
}

// Scene objects take part with their world pose; their scale never does.
class PoseOfSceneObject : public testsupport::EngineFixture {
protected:
    // The parent stands at (10, 0, 0), turned 90 degrees about +Y and scaled 2.
    engine::GameObject& parent = engine::GameObject::Create("parent");
    // Must stay declared after the parent: members are initialised in order of declaration, and
    // this one uses the parent's transform.
    engine::GameObject& child = engine::GameObject::Create("child", &parent.transform());
    void SetUp() override {
        parent.transform().setLocalPosition({10, 0, 0});
        parent.transform().setLocalRotation(AngleAxis(90, Vector3::up));
        parent.transform().setLocalScale(glm::vec3(2));
        child.transform().setLocalPosition({0, 0, 1});
    }
};

TEST_F(PoseOfSceneObject, ReadsTheWorldPose) {
    const SimpleTransform pose(child.transform());
    // The child's local (0, 0, 1) is doubled by the parent's scale, turned to (2, 0, 0) and moved
    // by 10 to x = 12. The scale thus shapes the world position although the pose stores no scale.
    EXPECT_TRUE(VecNear(pose.position, {12, 0, 0}));
    EXPECT_TRUE(SameRotation(pose.rotation, AngleAxis(90, Vector3::up)));
}

TEST_F(PoseOfSceneObject, ApplyToSetsTheWorldPoseUnderAParent) {
    const SimpleTransform pose({3, 4, 5}, AngleAxis(30, Vector3::right));
    // The parent's transform has to be undone. Written as local values, (3, 4, 5) would end up at
    // (20, 8, -6) in the world.
    pose.ApplyTo(child.transform());
    EXPECT_TRUE(VecNear(child.transform().position(), pose.position));
    EXPECT_TRUE(SameRotation(child.transform().rotation(), pose.rotation));
}

TEST_F(PoseOfSceneObject, ProductsIgnoreTheScale) {
    const SimpleTransform local({0, 0, 1}, AngleAxis(90, Vector3::up));
    const SimpleTransform outer = parent.transform() * local;
    // Turned, (0, 0, 1) becomes (1, 0, 0), and 10 is added. Using the parent's scale of 2 would
    // give 12.
    EXPECT_TRUE(VecNear(outer.position, {11, 0, 0}));
    EXPECT_TRUE(SameRotation(outer.rotation, AngleAxis(180, Vector3::up)));

    const SimpleTransform inner = local * child.transform();
    // The child's world position (12, 0, 0) turns to (0, 0, -12), then the local offset adds 1 to
    // z.
    EXPECT_TRUE(VecNear(inner.position, {0, 0, -11}));
    EXPECT_TRUE(SameRotation(inner.rotation, AngleAxis(180, Vector3::up)));
}

}  // namespace
}  // namespace Velocor::Track

/*
 * Checks the rotation helpers against turns that can be worked out by hand, in a frame where +X is
 * right, +Y is up and +Z is forward. Results are mostly compared as orientations or as turned
 * vectors, because one orientation can be written with several quaternions or angle triples. The
 * table-driven tests take their cases from the lists below them, so a new case needs just a new
 * row.
 */
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include "engine/math/Vector.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/NearChecks.h"

namespace engine::math {
namespace {

using testing_support::SameRotation;
using testing_support::VecNear;

TEST(AngleAxis, PositiveYawTurnsForwardToRight) {
    EXPECT_TRUE(VecNear(AngleAxis(90.0f, Vector3::up) * Vector3::forward, Vector3::right));
    // An axis of length 5 gives the same quarter turn, so the length of the axis must not affect
    // the angle.
    EXPECT_TRUE(VecNear(AngleAxis(90.0f, {0.0f, 5.0f, 0.0f}) * Vector3::forward, Vector3::right));
}

TEST(AngleAxis, ZeroAxisIsIdentity) {
    // A zero axis names no direction to turn about. The 45 degrees are dropped and no NaN comes
    // out.
    EXPECT_TRUE(SameRotation(AngleAxis(45.0f, Vector3::zero), kIdentityRotation));
}

TEST(Euler, AppliesRollThenPitchThenYaw) {
    // Roll 90 takes up to left; yaw 90 then takes left to forward. Any other order differs.
    EXPECT_TRUE(VecNear(Euler({0.0f, 90.0f, 90.0f}) * Vector3::up, Vector3::forward));
    // Positive pitch tips the nose down.
    EXPECT_TRUE(VecNear(Euler({90.0f, 0.0f, 0.0f}) * Vector3::forward, Vector3::down));
}

// Angles are in degrees: x is pitch, y is yaw and z is roll.
struct EulerCase {
    glm::quat rotation;
    glm::vec3 angles;
};

class EulerAnglesOf : public testing::TestWithParam<EulerCase> {};

// Negative turns come back wrapped, -90 as 270 and -30 as 330. The angles are compared as plain
// numbers, so a reading of 359.999 where 0 is expected would fail.
TEST_P(EulerAnglesOf, ReadsEachAngleIn0To360) {
    EXPECT_TRUE(VecNear(EulerAngles(GetParam().rotation), GetParam().angles, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(SingleAxis, EulerAnglesOf,
                         testing::Values(EulerCase{kIdentityRotation, {0, 0, 0}},
                                         EulerCase{AngleAxis(90, Vector3::forward), {0, 0, 90}},
                                         EulerCase{AngleAxis(-90, Vector3::forward), {0, 0, 270}},
                                         EulerCase{AngleAxis(90, Vector3::up), {0, 90, 0}},
                                         EulerCase{AngleAxis(-30, Vector3::right), {330, 0, 0}},
                                         EulerCase{AngleAxis(180, Vector3::up), {0, 180, 0}}));

class EulerRoundTrip : public testing::TestWithParam<glm::vec3> {};

TEST_P(EulerRoundTrip, GivesBackTheAngles) {
    EXPECT_TRUE(VecNear(EulerAngles(Euler(GetParam())), GetParam(), 2e-3f));
}

// Keep the pitch of new cases below 90 or above 270. Beyond that another triple describes the same
// orientation: pitch 100 equals pitch 80 with yaw and roll both turned by 180, so the input could
// not be told from its twin.
INSTANTIATE_TEST_SUITE_P(Mixed, EulerRoundTrip,
                         testing::Values(glm::vec3{10, 20, 30}, glm::vec3{45, 300, 270}, glm::vec3{300, 170, 5},
                                         glm::vec3{80, 200, 350}, glm::vec3{0, 0, 180}));

// At a pitch of 90 yaw and roll turn about the same line, so just their difference counts. Yaw 30
// with roll 20 is the same orientation as yaw 10 with roll 0. The angles therefore differ from the
// input, and the last check compares orientations instead.
TEST(EulerAngles, StraightDownReportsTheWholeTurnAsYaw) {
    const glm::quat rotation = Euler({90.0f, 30.0f, 20.0f});
    const glm::vec3 angles = EulerAngles(rotation);
    EXPECT_NEAR(angles.x, 90.0f, 1e-2f);
    EXPECT_EQ(angles.z, 0.0f);
    EXPECT_TRUE(SameRotation(Euler(angles), rotation, 0.05f));
}

// Neither forward nor up has to be of unit length.
struct LookCase {
    glm::vec3 forward;
    glm::vec3 up;
    glm::quat expected;
};

class LookRotationOf : public testing::TestWithParam<LookCase> {};

TEST_P(LookRotationOf, FacesForwardWithUpNearest) {
    EXPECT_TRUE(SameRotation(LookRotation(GetParam().forward, GetParam().up), GetParam().expected));
}

// The direction (3, 0, 3) lies halfway between forward and right, hence 45 degrees of yaw. For the
// up vector (0, 2, 2) only the part square to forward, (0, 2, 0), matters, so no roll results. A
// half turn to face back has no single shortest axis; where up is parallel to it, the case fixes
// the turn as yaw.
INSTANTIATE_TEST_SUITE_P(
    Directions, LookRotationOf,
    testing::Values(LookCase{Vector3::forward, Vector3::up, kIdentityRotation},
                    LookCase{Vector3::right, Vector3::up, AngleAxis(90, Vector3::up)},
                    LookCase{Vector3::back, Vector3::up, AngleAxis(180, Vector3::up)},
                    LookCase{{3, 0, 3}, Vector3::up, AngleAxis(45, Vector3::up)},
                    // Up that is not square to forward only picks the roll.
                    LookCase{Vector3::forward, {0, 2, 2}, kIdentityRotation},
                    LookCase{Vector3::forward, Vector3::right, AngleAxis(-90, Vector3::forward)},
                    // Parallel to up, or no up at all: the shortest turn from +Z.
                    LookCase{Vector3::up, Vector3::up, AngleAxis(-90, Vector3::right)},
                    LookCase{Vector3::down, Vector3::up, AngleAxis(90, Vector3::right)},
                    LookCase{Vector3::right, Vector3::zero, AngleAxis(90, Vector3::up)},
                    LookCase{Vector3::back, Vector3::forward, AngleAxis(180, Vector3::up)},
                    // No direction to face.
                    LookCase{Vector3::zero, Vector3::up, kIdentityRotation}));

// A fraction of 2 stops at the full 90 degrees in the clamped form, while the unclamped one
// carries on to 180.
TEST(Slerp, ClampsTheFraction) {
    const glm::quat quarter = AngleAxis(90, Vector3::up);
    EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, quarter, 0.5f), AngleAxis(45, Vector3::up)));
    EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, quarter, 2.0f), quarter));
    EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, quarter, -1.0f), kIdentityRotation));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(kIdentityRotation, quarter, 2.0f), AngleAxis(180, Vector3::up)));
}

TEST(Slerp, TakesTheShorterArc) {
    // The negated quaternion is the same orientation, but a blend straight towards it would go the
    // long way round, through 270 degrees. Halfway must still be 45.
    const glm::quat quarterNegated = -AngleAxis(90, Vector3::up);
    EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, quarterNegated, 0.5f), AngleAxis(45, Vector3::up)));
}

TEST(QuaternionAngle, MeasuresTheTurnBetween) {
    EXPECT_NEAR(Angle(kIdentityRotation, AngleAxis(90, Vector3::up)), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(AngleAxis(10, Vector3::right), AngleAxis(-20, Vector3::right)), 30.0f, 1e-4f);
    // Opposite signs mean the same orientation, so the angle has to be 0 and not 360.
    EXPECT_NEAR(Angle(AngleAxis(90, Vector3::up), -AngleAxis(90, Vector3::up)), 0.0f, 1e-4f);
    // Guards small angles. The cosine of half of 0.01 degrees is so close to 1 that a float rounds
    // it to 1, so an angle taken from that cosine alone would come out as 0.
    EXPECT_NEAR(Angle(kIdentityRotation, AngleAxis(0.01f, Vector3::up)), 0.01f, 1e-4f);
}

TEST(RotateAround, TurnsThePointAboutTheLine) {
    EXPECT_TRUE(VecNear(RotateAround({1, 0, 0}, Vector3::zero, Vector3::up, 90), {0, 0, -1}));
    // The offset from the pivot is (1, 5, 0). The quarter turn makes it (0, 5, -1), and adding the
    // pivot (1, 0, 1) back gives (1, 5, 0). The height along the axis does not change.
    EXPECT_TRUE(VecNear(RotateAround({2, 5, 1}, {1, 0, 1}, Vector3::up, 90), {1, 5, 0}));
}

}  // namespace
}  // namespace engine::math

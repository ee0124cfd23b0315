/*
 * Checks blending, stepping, angles, projection and clamping on small numbers that can be worked
 * out by hand. Lerp and MoveTowards are tried on floats and on vectors. Several cases pass zero or
 * non-unit vectors, since the helpers have to cope with both.
 */
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include "engine/math/Scalar.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/NearChecks.h"

namespace engine::math {
namespace {

using testing_support::VecNear;

// Both results are for a blend from 0 to 10, so a fraction of 1.5 gives 10 clamped and 15
// unclamped.
struct LerpCase {
    float t;
    float clamped;
    float unclamped;
};

class LerpAt : public testing::TestWithParam<LerpCase> {};

TEST_P(LerpAt, ClampsOnlyTheClampedForm) {
    const LerpCase& c = GetParam();
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, c.t), c.clamped);
    EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, c.t), c.unclamped);
    // The vector's y runs to 20, twice as far as x, so the one expected number serves both axes.
    EXPECT_TRUE(VecNear(Lerp(Vector3::zero, {10, 20, 0}, c.t), {c.clamped, 2 * c.clamped, 0}));
    EXPECT_TRUE(VecNear(LerpUnclamped(Vector3::zero, {10, 20, 0}, c.t), {c.unclamped, 2 * c.unclamped, 0}));
}

INSTANTIATE_TEST_SUITE_P(Fractions, LerpAt,
                         testing::Values(LerpCase{-1.0f, 0.0f, -10.0f}, LerpCase{0.25f, 2.5f, 2.5f},
                                         LerpCase{1.5f, 10.0f, 15.0f}));

struct MoveCase {
    float current;
    float target;
    float maxDelta;
    float expected;
};

class MoveTowardsFloat : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveTowardsFloat, StepsWithoutOvershoot) {
    const MoveCase& c = GetParam();
    EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected);
}

// Covers a step up, a step down, a step longer than the way left, which stops at the target, and
// one that lands on it exactly.
INSTANTIATE_TEST_SUITE_P(Steps, MoveTowardsFloat,
                         testing::Values(MoveCase{0, 10, 3, 3}, MoveCase{10, 0, 3, 7}, MoveCase{0, 10, 20, 10},
                                         MoveCase{9.5f, 10, 0.5f, 10}));

TEST(MoveTowardsVector, StepsAlongTheLineWithoutOvershoot) {
    // The way is 5 long, so a step of 1 covers a fifth of it: (0.6, 0.8, 0). A step of 6 would
    // pass the end and stops there.
    EXPECT_TRUE(VecNear(MoveTowards(Vector3::zero, {3, 4, 0}, 1.0f), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(VecNear(MoveTowards(Vector3::zero, {3, 4, 0}, 6.0f), {3, 4, 0}));
}

TEST(VectorAngle, MeasuresUnsignedDegrees) {
    EXPECT_NEAR(Angle(Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Vector3::right, {-2, 0, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(Angle({1, 0, 1}, Vector3::forward), 45.0f, 1e-4f);
    // A zero vector has no direction. The answer is defined as exactly 0, where dividing by its
    // length would give NaN.
    EXPECT_EQ(Angle(Vector3::zero, Vector3::up), 0.0f);
}

TEST(Project, SplitsAVectorAlongAndAcrossANormal) {
    // The normal's length of 5 must cancel out: the dot product 10 divided by 25, times 5, gives
    // 2. This part and the one on the plane, (1, 0, 3), add up to the input again.
    EXPECT_TRUE(VecNear(Project({1, 2, 3}, {0, 5, 0}), {0, 2, 0}));
    // A zero normal yields a zero vector and not the NaN of a division by zero.
    EXPECT_TRUE(VecNear(Project({1, 2, 3}, Vector3::zero), Vector3::zero));
    EXPECT_TRUE(VecNear(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
}

TEST(Clamp01, KeepsValuesInside) {
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Clamp01(0.5f), 0.5f);
    EXPECT_EQ(Clamp01(7.0f), 1.0f);
}

}  // namespace
}  // namespace engine::math

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct CurvePoint {
    float time;
    float expected;
};

// Silent at both ends, loudest (0.5) in the middle, flat at every key: the shape of a
// cart sound layer's volume curve.
TEST(AnimationCurveTest, ZeroSlopeKeysFollowTheHermiteBlendOfTheirValues) {
    const AnimationCurve curve{{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
    // Inside a segment only h01(s) = 3s² − 2s³ of the right key's value (or h00 of the
    // left's) remains: at 0.1, s = 0.2 gives 0.104 × 0.5.
    const CurvePoint cases[] = {
        {0.0f, 0.0f}, {0.1f, 0.052f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.25f}, {0.9f, 0.052f}, {1.0f, 0.0f},
    };
    for (const CurvePoint& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-6f) << "t = " << c.time;
}

TEST(AnimationCurveTest, SlopesOfALineReproduceTheLineOverSegmentsOfAnyLength) {
    // y = 1 + 2t through segments 2 and 0.5 long: the slopes must be scaled per segment.
    const AnimationCurve curve{{0.0f, 1.0f, 2.0f, 2.0f}, {2.0f, 5.0f, 2.0f, 2.0f}, {2.5f, 6.0f, 2.0f, 2.0f}};
    for (float t : {0.3f, 1.0f, 1.7f, 2.1f, 2.4f}) EXPECT_NEAR(curve.Evaluate(t), 1.0f + 2.0f * t, 1e-5f) << "t = " << t;
}

TEST(AnimationCurveTest, OutsideItsKeysTheCurveHoldsTheEndValues) {
    const AnimationCurve curve{{0.0f, 1.0f, 0.0f, 4.0f}, {1.0f, 3.0f, 4.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-2.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    const AnimationCurve single{Keyframe{0.3f, 7.0f}};
    EXPECT_FLOAT_EQ(single.Evaluate(0.9f), 7.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrderAndATakenTimeIsRefused) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({1.0f, 10.0f}), 0);
    EXPECT_EQ(curve.AddKey({0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey({0.5f, 2.0f}), 1);
    EXPECT_EQ(curve.AddKey({0.5f, 99.0f}), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
}

}  // namespace

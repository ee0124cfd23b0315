/*
 * Builds small track curves whose shape is known in advance and compares their samples, poses,
 * nearest parameters and interval walks with hand-worked numbers or with slower, plainer versions
 * of the same calculation. Building a curve samples it into pathData, and the carried frames of
 * HermiteV2 and the interval walks both rest on those samples. A test that changes a curve's
 * fields therefore calls CalculateData before it asks for anything. The engine log is shared by
 * the whole process, so tests that count or search its entries go through a fixture that clears it
 * first.
 */
#include "ride/TrackCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "ride/ArgumentOutOfRangeError.h"
#include "tests/engine/math/NearChecks.h"

namespace Velocor::Track {
namespace {

using engine::math::AngleAxis;
using engine::math::kIdentityRotation;
namespace Vector3 = engine::math::Vector3;
using testing_support::SameRotation;
using testing_support::VecNear;

// Checked at compile time: both walks must keep the iterator types and operations that range-based
// for and the standard range algorithms ask for, or the build stops here.
static_assert(std::ranges::input_range<TrackCurve::IntervalRange>);
static_assert(std::ranges::input_range<TrackCurve::IntervalFractions>);

// The end lies on the start's heading, so both tangents point along +Z and z rises steadily with
// the parameter. The chords between samples then add up to 5 however many there are.
TrackCurve Straight(CurveType type = CurveType::HermiteV2) {
    return TrackCurve(type, SimpleTransform({0, 0, 5}, kIdentityRotation), TrackCurve::sqrt2, TrackCurve::sqrt2);
}

// A roll about the forward axis leaves the end tangent where it was, so the positions equal those
// of Straight and tests can look at the roll alone.
TrackCurve RolledStraight(CurveType type, float endRoll) {
    return TrackCurve(type, SimpleTransform({0, 0, 5}, AngleAxis(endRoll, Vector3::forward)), TrackCurve::sqrt2,
                      TrackCurve::sqrt2);
}

// A quarter turn to the right, ending 5 across and 5 ahead.
TrackCurve RightTurn() {
    return TrackCurve(CurveType::HermiteV2, SimpleTransform({5, 0, 5}, AngleAxis(90, Vector3::up)), TrackCurve::sqrt2,
                      TrackCurve::sqrt2);
}

// The first half of a loop: climbs through the vertical and ends upside down, heading back.
TrackCurve HalfLoop(CurveType type) {
    return TrackCurve(type, SimpleTransform({0, 10, 0}, AngleAxis(180, Vector3::right)), TrackCurve::sqrt2,
                      TrackCurve::sqrt2);
}

class StraightPiece : public testing::TestWithParam<CurveType> {};

TEST_P(StraightPiece, IsFiveLongAndFacesForwardThroughout) {
    const TrackCurve curve = Straight(GetParam());
    EXPECT_NEAR(curve.Length(), 5.0f, 1e-4f);
    EXPECT_TRUE(VecNear(curve.GetPointAt(0.5f).position, {0, 0, 2.5f}));
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        EXPECT_TRUE(SameRotation(curve.GetPointAt(t).rotation, kIdentityRotation)) << "at " << t;
}

INSTANTIATE_TEST_SUITE_P(BothTypes, StraightPiece, testing::Values(CurveType::Hermite, CurveType::HermiteV2));

TEST(TrackCurve, CalcHermiteWeighsPointsAndTangents) {
    // At 0.5 the cubic Hermite weights are 0.5 for each point, 0.125 for the start tangent and
    // -0.125 for the end tangent. With the start at zero and the other three inputs on separate
    // axes, each component of the result shows one weight, so swapped arguments would show up as a
    // swapped component.
    const glm::vec3 p = TrackCurve::CalcHermite(Vector3::zero, Vector3::right, Vector3::forward, Vector3::up, 0.5f);
    EXPECT_TRUE(VecNear(p, {0.125f, -0.125f, 0.5f}));
}

TEST(TrackCurve, AnyTypeButHermiteV2RollsLikeHermite) {
    // Compared at 0.3, where a roll linear in the parameter is 27 of the 90 degrees. The choice of
    // model must hinge on HermiteV2 alone, with other values falling through to the linear roll.
    const TrackCurve unknown = RolledStraight(static_cast<CurveType>(7), 90);
    const TrackCurve hermite = RolledStraight(CurveType::Hermite, 90);
    EXPECT_TRUE(SameRotation(unknown.GetPointAt(0.3f).rotation, hermite.GetPointAt(0.3f).rotation, 1e-4f));
}

// One roll about the forward axis, in degrees: the roll given to the end pose, where to look, and
// the roll expected there.
struct RollCase {
    float endRoll;
    float percent;
    float expectedRoll;
};

class HermiteRoll : public testing::TestWithParam<RollCase> {};

TEST_P(HermiteRoll, RollsLinearlyTowardsTheEndRoll) {
    const RollCase& c = GetParam();
    const TrackCurve curve = RolledStraight(CurveType::Hermite, c.endRoll);
    EXPECT_TRUE(SameRotation(curve.GetPointAt(c.percent).rotation, AngleAxis(c.expectedRoll, Vector3::forward)));
}

// An end roll above 180 counts as the shorter turn the other way: 270 becomes 270 - 360 = -90, so
// halfway along the expected roll is -45 and not 135.
INSTANTIATE_TEST_SUITE_P(EndRolls, HermiteRoll,
                         testing::Values(RollCase{90, 0.5f, 45}, RollCase{90, 1.0f, 90}, RollCase{90, 0.0f, 0},
                                         RollCase{270, 0.5f, -45}));

class HermiteV2Roll : public testing::TestWithParam<RollCase> {};

// percent is unused here; expectedRoll is the signed roll the end pose stands for.
TEST_P(HermiteV2Roll, SpreadsTheEndRollOverTheSamplesByDistance) {
    const RollCase& c = GetParam();
    const TrackCurve curve = RolledStraight(CurveType::HermiteV2, c.endRoll);
    ASSERT_EQ(curve.pathData.size(), 11u);
    // The first and last samples are left out because they carry the start and end poses
    // themselves; the carried roll is spread over those in between. With an end roll of 270, a
    // sample 2 units along the 5 has turned -90 * 2 / 5 = -36 degrees.
    for (std::size_t j = 1; j + 1 < curve.pathData.size(); ++j) {
        const PathPoint& sample = curve.pathData[j];
        const float roll = c.expectedRoll * sample.distance / curve.Length();
        EXPECT_TRUE(SameRotation(sample.pos.rotation, AngleAxis(roll, Vector3::forward))) << "sample " << j;
    }
    // Compared exactly: the last sample must be the end pose itself, not a carried frame that
    // merely comes close, so that the next piece can take over without a jump.
    EXPECT_EQ(curve.pathData.back().pos, curve.end);
    // Both ends have the same strength, so parameter 0.5 is also half the distance and must have
    // half the roll.
    EXPECT_TRUE(SameRotation(curve.GetPointAt(0.5f).rotation, AngleAxis(c.expectedRoll / 2, Vector3::forward)));
}

INSTANTIATE_TEST_SUITE_P(EndRolls, HermiteV2Roll, testing::Values(RollCase{90, 0, 90}, RollCase{270, 0, -90}));

TEST(TrackCurve, HermiteV2KeepsItsFrameThroughALoop) {
    const TrackCurve curve = HalfLoop(CurveType::HermiteV2);
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        const Moment moment = curve.GetMoment(t);
        const glm::quat rotation = curve.GetRotation(moment, t);
        // The half loop bends in the plane of Y and Z, so a frame carried along it turns about X
        // and its right axis stays put. Looking towards a fixed +Y instead would flip the right
        // axis once the heading passes the vertical.
        EXPECT_TRUE(VecNear(rotation * Vector3::right, Vector3::right, 1e-3f)) << "at " << t;
        // The moment's direction has no fixed length, so it is normalized before it is compared
        // with the frame's unit forward axis.
        EXPECT_TRUE(VecNear(rotation * Vector3::forward, glm::normalize(moment.direction), 1e-3f)) << "at " << t;
    }
    // Looser than the checks above: the heading at 1 is taken over a small parameter step beyond
    // the end, where the curve has already bent a little further.
    EXPECT_TRUE(SameRotation(curve.GetPointAt(1.0f).rotation, curve.end.rotation, 0.5f));
}

// A climbing right-hand turn ending banked 30 degrees into the turn.
TrackCurve BankedTurn() {
    return TrackCurve(CurveType::HermiteV2, SimpleTransform({10, 2, 10}, engine::math::Euler({0, 90, 330})),
                      TrackCurve::sqrt2, TrackCurve::sqrt2);
}

// The orientation model written out plainly: up from the slerp of the two samples
// around the parameter, clamped at the ends.
glm::quat SlerpedFrame(const TrackCurve& curve, float percent) {
    const std::vector<PathPoint>& samples = curve.pathData;
    std::size_t k = 1;
    while (k < samples.size() && samples[k].fraction < percent) ++k;
    const PathPoint& prev = samples[k - 1];
    // Past the last sample k equals the sample count, and the modulo wraps next round to the first
    // sample. For percent 1.1 that gives t = (1.1 - 1) / (0 - 1) = -0.1, which the slerp clamps to
    // 0, so the result is the last sample's frame. Without the modulo this would read beyond the
    // vector.
    const PathPoint& next = samples[k % samples.size()];
    const float t = (percent - prev.fraction) / (next.fraction - prev.fraction);
    const glm::vec3 up = engine::math::Slerp(prev.pos.rotation, next.pos.rotation, t) * Vector3::up;
    return engine::math::LookRotation(curve.GetMoment(percent).direction, up);
}

TEST(TrackCurve, ShortPiecesKeepTheirHeading) {
    // A quarter turn a third of a unit across: its difference step is far below the
    // fixed direction threshold, yet its frames must follow the curve.
    for (CurveType type : {CurveType::Hermite, CurveType::HermiteV2}) {
        // A parameter step of 0.001 near the middle covers about 0.0004 units, whose square is
        // below 0.000001. If that counted as no direction, the pose would fall back to +Z, whereas
        // the true heading here lies halfway between +Z and +X.
        const TrackCurve curve(type, SimpleTransform({0.3f, 0.0f, 0.3f}, AngleAxis(90, Vector3::up)), 1.4142135f,
                               1.4142135f);
        const SimpleTransform middle = curve.GetPointAt(0.5f);
        EXPECT_TRUE(VecNear(middle.forward(), glm::normalize(glm::vec3(1, 0, 1)), 0.05f));
        EXPECT_TRUE(VecNear(curve.GetPointAt(0.99f).forward(), Vector3::right, 0.05f));
    }
}

TEST(TrackCurve, HermiteV2UpIsTheSlerpOfTheSampleFrames) {
    for (const TrackCurve& curve : {BankedTurn(), HalfLoop(CurveType::HermiteV2)}) {
        for (int i = 0; i <= 40; ++i) {
            // Runs from -0.1 to 1.1, so the frames held before the start and after the end are
            // compared as well as those between samples.
            const float percent = -0.1f + 0.03f * static_cast<float>(i);
            EXPECT_TRUE(SameRotation(curve.GetPointAt(percent).rotation, SlerpedFrame(curve, percent), 0.01f))
                << "at " << percent << " towards " << curve.end;
        }
    }
}

TEST(TrackCurve, HermiteV2HoldsTheEndFramesOutsideTheCurve) {
    const TrackCurve curve = RolledStraight(CurveType::HermiteV2, 90);
    // The direction at -0.2 and 1.2 comes from the curve extended past its ends. On a straight
    // piece that is still +Z, so any difference found here comes from the carried up not being
    // held.
    EXPECT_TRUE(SameRotation(curve.GetRotation(curve.GetMoment(-0.2f), -0.2f), kIdentityRotation));
    EXPECT_TRUE(SameRotation(curve.GetRotation(curve.GetMoment(1.2f), 1.2f), curve.end.rotation));
}

// A rise with no tangents: it heads straight up all the way, so +Y gives no roll to look by.
TrackCurve StraightUp(CurveType type) {
    // Without tangents the curve also starts and stops from rest: a step of 0.001 from the start
    // rises only about 0.00003, too short to give a heading. The piece thus covers both a missing
    // direction and a direction parallel to up.
    return TrackCurve(type, SimpleTransform({0, 10, 0}, AngleAxis(-90, Vector3::right)), 0, 0);
}

TEST(TrackCurve, GetFrameAtIsGetPointAtAsAMatrix) {
    const struct {
        const char* piece;
        TrackCurve curve;
    } cases[] = {
        {"straight", Straight(CurveType::Hermite)},
        {"rolled straight", RolledStraight(CurveType::Hermite, 270)},
        {"rolled straight, carried frame", RolledStraight(CurveType::HermiteV2, 90)},
        {"banked turn", BankedTurn()},
        {"half loop", HalfLoop(CurveType::Hermite)},
        {"half loop, carried frame", HalfLoop(CurveType::HermiteV2)},
        {"straight up", StraightUp(CurveType::Hermite)},
        {"straight up, carried frame", StraightUp(CurveType::HermiteV2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        for (int i = 0; i <= 70; ++i) {
            const float percent = -0.2f + 0.02f * static_cast<float>(i);
            const SimpleTransform pose = c.curve.GetPointAt(percent);
            const TrackCurve::Frame frame = c.curve.GetFrameAt(percent);
            const glm::mat3 expected = glm::mat3_cast(pose.rotation);
            // The positions must be the same floats, while the axes get a small tolerance because
            // a matrix built directly and one converted from a quaternion round differently.
            EXPECT_EQ(frame.position, pose.position) << "at " << percent;
            // GLM matrices are indexed by column, so each pass compares the image of one local
            // axis: right, up, then forward.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_TRUE(VecNear(frame.rotation[axis], expected[axis], 1e-5f))
                    << "axis " << axis << " at " << percent;
        }
    }
}

struct FractionCase {
    glm::vec3 point;
    float fraction;
};

class FractionOnStraight : public testing::TestWithParam<FractionCase> {};

TEST_P(FractionOnStraight, FindsTheNearestParameterWithEndSentinels) {
    EXPECT_NEAR(Straight().GetFraction(GetParam().point), GetParam().fraction, 1e-5f);
}

// Points at or before the start answer -1 and those at or past the end answer 2, so 0 and 1
// themselves are not returned. The parameter is not the share of the length: at 0.3 the Hermite
// weights give z = 5 * 0.216 + 7.0711 * (0.147 - 0.063) = 1.67397, not 1.5. The offsets of 1 and 3
// to the side do not change the nearest parameter.
INSTANTIATE_TEST_SUITE_P(Points, FractionOnStraight,
                         testing::Values(FractionCase{{0, 0, -1}, -1}, FractionCase{{0, 0, 0}, -1},
                                         FractionCase{{0, 0, 2.5f}, 0.5f}, FractionCase{{1, 3, 1.67397f}, 0.3f},
                                         FractionCase{{0, 0, 5}, 2}, FractionCase{{2, 0, 9}, 2}));

TEST(TrackCurve, GetFractionFindsPointsOfACurvedPiece) {
    const TrackCurve curve = RightTurn();
    // The search runs over straight chords rather than the curve itself, so a parameter inside a
    // chord comes back slightly off and needs the tolerance of 0.01.
    for (float t : {0.05f, 0.37f, 0.5f, 0.93f})
        EXPECT_NEAR(curve.GetFraction(curve.GetPointAt(t).position), t, 0.01f) << "at " << t;
}

// GetFraction as first written: the chords' ends evaluated afresh as poses at 0, 0.1, ... 1
// on every call, the nearest chord by its true distance.
float FractionFromFreshPoses(const TrackCurve& curve, const glm::vec3& point) {
    glm::vec3 chordStart = curve.GetPointAt(0.0f).position;
    float nearest = 0.0f;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int chord = 0; chord < 10; ++chord) {
        const glm::vec3 chordEnd = curve.GetPointAt(static_cast<float>(chord + 1) / 10).position;
        const float distance = TrackCurve::DistanceFromSegment(point, chordStart, chordEnd);
        // The first chord is taken whatever its distance, even NaN, so there is a result in any
        // case. The strict comparison lets the earlier of two equally near chords win; at the
        // point they share both give the same parameter, as (2 + 1) / 10 equals (3 + 0) / 10.
        if (chord == 0 || distance < nearestDistance) {
            nearest = (static_cast<float>(chord) + TrackCurve::NearestPartOfSegment(point, chordStart, chordEnd)) / 10;
            nearestDistance = distance;
        }
        chordStart = chordEnd;
    }
    // Exact comparison is intended: 0 arises when the point is clamped to the start of the first
    // chord and 1 when it is clamped to the end of the last, (9 + 1) / 10. A point just inside
    // either end keeps its own parameter.
    if (nearest == 0.0f) return -1.0f;
    if (nearest == 1.0f) return 2.0f;
    return nearest;
}

TEST(TrackCurve, GetFractionAnswersAsWithFreshlyEvaluatedChords) {
    const TrackCurve curves[] = {RightTurn(), BankedTurn(), HalfLoop(CurveType::Hermite),
                                 RolledStraight(CurveType::HermiteV2, 90)};
    for (const TrackCurve& curve : curves) {
        SCOPED_TRACE(testing_support::Text(curve.end.position));
        // Points on, beside, before and past the piece.
        for (int i = 0; i <= 48; ++i) {
            const SimpleTransform pose = curve.GetPointAt(-0.2f + 0.03f * static_cast<float>(i));
            const glm::vec3 beside = pose.up() * 0.4f + pose.right() * 0.1f;
            for (const glm::vec3& offset : {glm::vec3(0.0f), beside, glm::vec3(3, -2, 1)}) {
                const glm::vec3 point = pose.position + offset;
                // Exact equality, not nearness: whatever GetFraction reuses or leaves out, it must
                // pick the same chord and round the same way as the fresh evaluation.
                EXPECT_EQ(curve.GetFraction(point), FractionFromFreshPoses(curve, point))
                    << testing_support::Text(point);
            }
        }
    }
}

struct SegmentCase {
    glm::vec3 point;
    glm::vec3 a;
    glm::vec3 b;
    float part;
    float distance;
};

class Segment : public testing::TestWithParam<SegmentCase> {};

TEST_P(Segment, MeasuresTheNearestPartAndDistance) {
    const SegmentCase& c = GetParam();
    EXPECT_NEAR(TrackCurve::NearestPartOfSegment(c.point, c.a, c.b), c.part, 1e-6f);
    EXPECT_NEAR(TrackCurve::DistanceFromSegment(c.point, c.a, c.b), c.distance, 1e-5f);
}

// The cases cover a point beside the segment, one beyond each end, and one level with the end. The
// last segment has no length, so a projection would divide zero by zero; the part must be 0 and
// the distance that to the single point, 5 from sides 3 and 4.
INSTANTIATE_TEST_SUITE_P(Points, Segment,
                         testing::Values(SegmentCase{{1, 0, 5}, {0, 0, 0}, {0, 0, 10}, 0.5f, 1},
                                         SegmentCase{{0, 0, -3}, {0, 0, 0}, {0, 0, 10}, 0, 3},
                                         SegmentCase{{0, 0, 12}, {0, 0, 0}, {0, 0, 10}, 1, 2},
                                         SegmentCase{{3, 4, 1}, {1, 0, 1}, {3, 0, 1}, 1, 4},
                                         SegmentCase{{0, 4, 3}, {0, 0, 0}, {0, 0, 0}, 0, 5}));

TEST(TrackCurve, PointCurveCannotBeBuilt) {
    // The second end is not quite zero: anything this close to the start still counts as a point,
    // since too short a span gives no usable heading.
    for (glm::vec3 end : {glm::vec3(0, 0, 0), glm::vec3(0, 5e-7f, 0)}) {
        try {
            TrackCurve(CurveType::HermiteV2, SimpleTransform(end, kIdentityRotation), 1, 1);
            ADD_FAILURE() << "built a curve ending at " << testing_support::Text(end);
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.paramName(), "end");
            EXPECT_STREQ(error.what(), "This curve is a point. Move the start and end apart.");
        }
    }
    // The same failure must also be catchable as the standard out_of_range, for callers that do
    // not know the ride's own error type.
    EXPECT_THROW(TrackCurve(CurveType::Hermite, SimpleTransform::identity, 1, 1), std::out_of_range);
}

TEST(TrackCurve, CalculateDataResamples) {
    TrackCurve straight = Straight();
    straight.CalculateData(4);
    ASSERT_EQ(straight.pathData.size(), 5u);
    EXPECT_FLOAT_EQ(straight.pathData[1].fraction, 0.25f);
    // Samples are even in the parameter but not in distance: the one at 0.25 lies about 1.44 units
    // along, where an even split of 5 would give 1.25.
    EXPECT_NEAR(straight.pathData[1].distance, straight.GetPointAt(0.25f).position.z, 1e-5f);
    EXPECT_NEAR(straight.Length(), 5.0f, 1e-4f);
    // Zero steps asks for the default sampling, 10 steps and so 11 samples, rather than for an
    // empty curve. The 4-step samples from before are replaced, not added to.
    straight.CalculateData(0);
    EXPECT_EQ(straight.pathData.size(), 11u);

    // A finer polyline hugs the turn closer, so it measures longer.
    TrackCurve turn = RightTurn();
    const float coarse = turn.Length();
    turn.CalculateData(40);
    EXPECT_GT(turn.Length(), coarse);
}

// Keeps expected warnings off the console and starts each test with an empty log. Without the
// clearing, entries left by an earlier test would break the checks that nothing was logged.
class QuietLog : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override { engine::Log::setEcho(true); }

    // Matches the beginning of a message so that a case can name the field concerned without
    // repeating the value and replacement that follow. Other entries may be present too.
    static bool WarnedOf(std::string_view beginning) {
        return std::ranges::any_of(engine::Log::entries(), [&](const engine::LogEntry& entry) {
            return entry.level == engine::LogLevel::Warning && entry.message.starts_with(beginning);
        });
    }
};

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One way to spoil a curve and what must come of it. The edit is a plain function pointer, so the
// lambdas given for it cannot capture anything.
struct InputCase {
    const char* input;
    void (*edit)(TrackCurve&);
    int steps;
    // What IsValid must answer after resampling. It is separate from the warning: an end rotation
    // of length 2 is logged and normalized, and too fine a sampling is logged and capped, yet both
    // curves stay valid.
    bool valid;
    const char* warning;  // the beginning of the warning expected; null for none
};

using UnusableInput = QuietLog;

TEST_F(UnusableInput, IsReplacedAndLoggedAndTheCurveStaysFinite) {
    const InputCase cases[] = {
        {"usable", [](TrackCurve&) {}, -1, true, nullptr},
        {"NaN end", [](TrackCurve& c) { c.end.position.x = kNaN; }, -1, false, "Track curve end position"},
        {"infinite end", [](TrackCurve& c) { c.end.position.y = -kInfinity; }, -1, false, "Track curve end position"},
        {"end 1e30 away", [](TrackCurve& c) { c.end.position = {0, 0, 1e30f}; }, -1, false, "Track curve end position"},
        {"end just past the farthest", [](TrackCurve& c) { c.end.position = {0, 0, 100001.0f}; }, -1, false,
         "Track curve end position"},
        {"end at the farthest", [](TrackCurve& c) { c.end.position = {0, 0, TrackCurve::MaxEndDistance}; }, -1, true,
         nullptr},
        {"end on the start", [](TrackCurve& c) { c.end.position = glm::vec3(0.0f); }, -1, false,
         "Track curve end position"},
        {"NaN end rotation", [](TrackCurve& c) { c.end.rotation.w = kNaN; }, -1, false, "Track curve end rotation"},
        {"zero end rotation", [](TrackCurve& c) { c.end.rotation = glm::quat(0, 0, 0, 0); }, -1, false,
         "Track curve end rotation"},
        {"end rotation of length 2", [](TrackCurve& c) { c.end.rotation = glm::quat(2, 0, 0, 0); }, -1, true,
         "Track curve end rotation"},
        {"NaN start strength", [](TrackCurve& c) { c.startStrength = kNaN; }, -1, false, "Track curve start strength"},
        {"NaN end strength", [](TrackCurve& c) { c.endStrength = kNaN; }, -1, false, "Track curve end strength"},
        {"infinite strength", [](TrackCurve& c) { c.endStrength = kInfinity; }, -1, false, "Track curve end strength"},
        {"strengths of -1e30",
         [](TrackCurve& c) {
             c.startStrength = -1e30f;
             c.endStrength = -1e30f;
         },
         -1, false, "Track curve start strength"},
        {"strength at the greatest", [](TrackCurve& c) { c.startStrength = -TrackCurve::MaxStrength; }, -1, true,
         nullptr},
        {"finest sampling", [](TrackCurve&) {}, TrackCurve::MaxDistanceQuality, true, nullptr},
        {"sampling of INT_MAX steps", [](TrackCurve&) {}, std::numeric_limits<int>::max(), true,
         "Track curve sampling of 2147483647 steps is held to 1000"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.input);
        engine::Log::Clear();
        // The curve is built from good values and spoiled afterwards, because the constructor
        // throws for some of these inputs, such as an end on the start.
        TrackCurve curve = BankedTurn();
        c.edit(curve);
        // The edits touch bare fields and have no effect on the samples until this call, which
        // also checks the fields and replaces the unusable ones. The queries below depend on it
        // having run.
        curve.CalculateData(c.steps);
        EXPECT_EQ(curve.IsValid(), c.valid);
        if (c.warning)
            EXPECT_TRUE(WarnedOf(c.warning));
        else
            EXPECT_TRUE(engine::Log::entries().empty());
        // Mirrors the rule for the step count: -1 stays -1 and falls to the default, giving 11
        // samples, while INT_MAX is held to 1000 and gives 1001.
        const int samples = std::min(c.steps, TrackCurve::MaxDistanceQuality);
        const int steps = samples > 0 ? samples : TrackCurve::DistanceQuality;
        EXPECT_EQ(curve.pathData.size(), static_cast<std::size_t>(steps) + 1);

        EXPECT_TRUE(std::isfinite(curve.Length()) && curve.Length() > 0.0f) << curve.Length();
        EXPECT_NEAR(glm::length(curve.end.rotation), 1.0f, 1e-5f);
        for (int i = 0; i <= 10; ++i) {
            const SimpleTransform pose = curve.GetPointAt(static_cast<float>(i) / 10);
            EXPECT_TRUE(IsFinite(pose.position) && IsFinite(pose.rotation)) << "at " << i;
            // Half a unit off the curve on each axis, so the search has real distances to compare
            // rather than a point lying on a chord.
            EXPECT_TRUE(std::isfinite(curve.GetFraction(pose.position + glm::vec3(0.5f)))) << "at " << i;
        }
        std::size_t poses = 0;
        for (const SimpleTransform& pose : curve.GetIntervals(0.25f, 0.5f)) {
            EXPECT_TRUE(IsFinite(pose.position)) << "pose " << poses;
            // Turns a walk that does not end into a failure of the check below instead of a hang.
            // The bound is generous because the farthest end allowed is some 100000 units away,
            // which already means about 200000 poses at this interval.
            if (++poses > 1000000) break;
        }
        EXPECT_LE(poses, 1000000u);
    }
}

class Intervals : public QuietLog {
protected:

    static std::vector<float> DistancesAlongStraight(float offset, float interval) {
        const TrackCurve curve = Straight();
        std::vector<float> distances;
        // The piece starts at the origin and runs along +Z, so a pose's z is its distance along
        // the piece.
        for (const SimpleTransform& pose : curve.GetIntervals(offset, interval)) distances.push_back(pose.position.z);
        return distances;
    }
};

TEST_F(Intervals, StepByArcLengthBelowTheLength) {
    // The parameter is read off the sampled polyline, so the poses stray a little from
    // the exact arc lengths.
    using testing::ElementsAre;
    using testing::FloatNear;
    // The walk stops before the length is reached: from 0 in steps of 2 the next pose would be at
    // 6, past the 5 units of the piece.
    EXPECT_THAT(DistancesAlongStraight(0, 2), ElementsAre(FloatNear(0, 0.02f), FloatNear(2, 0.02f), FloatNear(4, 0.02f)));
    EXPECT_THAT(DistancesAlongStraight(1.5f, 1.5f),
                ElementsAre(FloatNear(1.5f, 0.02f), FloatNear(3, 0.02f), FloatNear(4.5f, 0.02f)));
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(Intervals, FollowACurvedPieceEvenly) {
    const TrackCurve curve = RightTurn();
    const float interval = 0.5f;
    std::vector<glm::vec3> points;
    for (const SimpleTransform& pose : curve.GetIntervals(0, interval)) points.push_back(pose.position);
    // Poses stand at 0, 0.5, 1 and so on while below the length, which makes the count the length
    // over the interval, rounded up. This turn is about 8.1 long, so there are 17, the last at 8.
    EXPECT_EQ(points.size(), static_cast<std::size_t>(std::ceil(curve.Length() / interval)));
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(glm::distance(points[i - 1], points[i]), interval, 0.02f) << "step " << i;
}

TEST_F(Intervals, FractionsAreTheParametersOfThePoses) {
    const TrackCurve curve = BankedTurn();
    std::vector<SimpleTransform> poses;
    for (const SimpleTransform& pose : curve.GetIntervals(0.3f, 0.7f)) poses.push_back(pose);
    std::vector<float> fractions;
    for (float fraction : curve.GetIntervalFractions(0.3f, 0.7f)) fractions.push_back(fraction);
    ASSERT_EQ(fractions.size(), poses.size());
    // Keeps the comparison below from passing on two walks that are equally empty or nearly so.
    ASSERT_GT(fractions.size(), 10u);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const SimpleTransform expected = curve.GetPointAt(fractions[i]);
        // Exact equality shows that both walks stop at the same parameters, so a caller can take
        // the fractions first and work out the poses later.
        EXPECT_EQ(poses[i].position, expected.position) << "pose " << i;
        EXPECT_EQ(poses[i].rotation, expected.rotation) << "pose " << i;
    }
}

TEST_F(Intervals, UnreasonableIntervalLogsAndYieldsNothing) {
    const TrackCurve curve = Straight();
    // A tiny positive interval is refused just like zero and negative ones. NaN needs its own case
    // because every ordered comparison with it is false, so a plain test for too small would let
    // it through.
    for (float interval : {0.001f, 0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const TrackCurve::IntervalRange poses = curve.GetIntervals(0, interval);
        EXPECT_EQ(poses.begin(), poses.end()) << interval;
        const TrackCurve::IntervalFractions fractions = curve.GetIntervalFractions(0, interval);
        EXPECT_EQ(fractions.begin(), fractions.end()) << interval;
    }
    EXPECT_TRUE(engine::Log::Contains("Unreasonable distanceInterval 0.001", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("Unreasonable distanceInterval -2", engine::LogLevel::Warning));
    // Four intervals, each asked for as poses and as fractions, make eight warnings: one per
    // range, with none added by asking for both begin and end.
    EXPECT_EQ(engine::Log::entries().size(), 8u);
}

// A walk along a straight piece of the given length, the number of poses it must yield and the
// warning it must leave, or null where it ends without one.
struct WalkCase {
    const char* walk;
    float endDistance;
    float offset;
    float interval;
    std::size_t poses;
    const char* warning;
};

TEST_F(Intervals, WalksThatCouldNeverEndLogAndStop) {
    // Each step must change the distance, or the walk would stand still. Near 99000 an interval of
    // 0.002 is less than half the gap between floats, so the sum rounds back to 99000. An infinite
    // interval does move on: the second distance is infinite, no longer below the length, so one
    // pose comes out and nothing is logged.
    const WalkCase cases[] = {
        {"from minus infinity", 5, -kInfinity, 1, 0, "Unreasonable distance offset -inf"},
        {"from infinity", 5, kInfinity, 1, 0, "Unreasonable distance offset inf"},
        {"from NaN", 5, kNaN, 1, 0, "Unreasonable distance offset nan"},
        // Adding 1 to -1e30 leaves -1e30: one pose at the start, then the walk ends.
        {"from -1e30", 5, -1e30f, 1, 1, "Distance interval 1 is lost against the distance -1e+30; the walk ends there"},
        // Floats 99000 apart from the start are 0.0078 apart from each other.
        {"finer than the floats far along", TrackCurve::MaxEndDistance, 99000, 0.002f, 1,
         "Distance interval 0.002 is lost against the distance 99000; the walk ends there"},
        {"infinite interval", 5, 0, kInfinity, 1, nullptr},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.walk);
        engine::Log::Clear();
        const TrackCurve curve(CurveType::HermiteV2, SimpleTransform({0, 0, c.endDistance}, kIdentityRotation),
                               TrackCurve::sqrt2, TrackCurve::sqrt2);
        std::size_t poses = 0;
        for (const SimpleTransform& pose : curve.GetIntervals(c.offset, c.interval)) {
            EXPECT_TRUE(IsFinite(pose.position));
            // Stops a runaway walk early; the count is then 1001 and fails the comparison with the
            // expected number.
            if (++poses > 1000) break;
        }
        EXPECT_EQ(poses, c.poses);
        if (c.warning)
            EXPECT_TRUE(engine::Log::Contains(c.warning, engine::LogLevel::Warning))
                << (engine::Log::entries().empty() ? "" : engine::Log::entries().back().message);
        else
            EXPECT_TRUE(engine::Log::entries().empty());
    }
}

}  // namespace
}  // namespace Velocor::Track

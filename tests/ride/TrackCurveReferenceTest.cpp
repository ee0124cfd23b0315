// The curve queries the cart runs every physics step, against the plain algorithms they
// stand for, written out here step by step from the curve's public shape and samples:
// GetFraction to the last bit, GetPointAt within float rounding.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "ride/TrackCurve.h"
#include "tests/engine/math/NearChecks.h"

namespace Velocor::Track {
namespace {

using engine::math::AngleAxis;
using engine::math::Euler;
using engine::math::kIdentityRotation;
namespace Vector3 = engine::math::Vector3;
using testing_support::Text;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The curve's position at a parameter: the cubic Hermite from the origin heading +Z to
// the end, its tangents scaled by the straight distance between the two.
glm::vec3 HermitePoint(const TrackCurve& curve, float s) {
    const float span = glm::length(curve.end.position);
    const glm::vec3 startTangent(0.0f, 0.0f, span * curve.startStrength);
    const glm::vec3 endTangent = curve.end.rotation * glm::vec3(0.0f, 0.0f, span * curve.endStrength);
    return TrackCurve::CalcHermite(glm::vec3(0.0f), startTangent, curve.end.position, endTangent, s);
}

// Nearest parameter on the ten chords between the positions at 0, 0.1, ... 1: each
// chord's nearest point by projection, clamped to the chord; the first chord of the
// least squared distance wins; -1 at or before the start and 2 at or past the end.
float ReferenceFraction(const TrackCurve& curve, const glm::vec3& point) {
    int nearestChord = 0;
    float nearestPart = 0.0f;
    float nearestDistance = 0.0f;
    for (int chord = 0; chord < 10; ++chord) {
        const glm::vec3 a = HermitePoint(curve, static_cast<float>(chord) / 10.0f);
        const glm::vec3 b = HermitePoint(curve, static_cast<float>(chord + 1) / 10.0f);
        const glm::vec3 ab = b - a;
        const float squaredLength = glm::dot(ab, ab);
        float part = 0.0f;
        if (squaredLength >= 1e-15f) {
            part = glm::dot(point - a, ab) / squaredLength;
            if (part <= 0.0f)
                part = 0.0f;
            else if (part > 1.0f)
                part = 1.0f;
        }
        const glm::vec3 offset = point - (a + ab * part);
        const float distance = glm::dot(offset, offset);
        if (chord == 0 || distance < nearestDistance) {
            nearestChord = chord;
            nearestPart = part;
            nearestDistance = distance;
        }
    }
    const float fraction = (static_cast<float>(nearestChord) + nearestPart) / 10.0f;
    if (fraction == 0.0f) return -1.0f;
    if (fraction == 1.0f) return 2.0f;
    return fraction;
}

// The up carried along the samples: between the two samples around the parameter, the
// up of the first turned steadily about the axis of the shorter turn to the second.
glm::vec3 ReferenceCarriedUp(const TrackCurve& curve, float percent) {
    const std::vector<PathPoint>& samples = curve.pathData;
    std::size_t k = 1;
    while (k < samples.size() && !(samples[k].fraction >= percent)) ++k;
    if (k == samples.size()) return samples.back().pos.rotation * Vector3::up;
    const glm::quat from = samples[k - 1].pos.rotation;
    const glm::quat to = samples[k].pos.rotation;
    const float t = engine::math::Clamp01((percent - samples[k - 1].fraction) /
                                          (samples[k].fraction - samples[k - 1].fraction));
    const glm::quat relative = glm::conjugate(from) * (glm::dot(from, to) < 0.0f ? -to : to);
    const glm::vec3 localAxis(relative.x, relative.y, relative.z);
    const float halfSine = glm::length(localAxis);
    const glm::vec3 startUp = from * Vector3::up;
    if (!(halfSine > 0.0f)) return startUp;
    const glm::vec3 axis = from * (localAxis / halfSine);
    const glm::vec3 alongAxis = axis * glm::dot(axis, startUp);
    const float angle = t * 2.0f * std::atan2(halfSine, relative.w);
    return alongAxis + (startUp - alongAxis) * std::cos(angle) + glm::cross(axis, startUp) * std::sin(angle);
}

// The pose at a parameter: the position, a direction from a thousandth of a parameter
// further on (+Z where that is too short), looked along towards +Y and rolled linearly
// to the end's roll for Hermite, or towards the carried up for HermiteV2.
SimpleTransform ReferencePose(const TrackCurve& curve, float percent) {
    const float span = glm::length(curve.end.position);
    const float noDirection = 0.000001f * std::min(1.0f, span * span / 100.0f);
    const glm::vec3 position = HermitePoint(curve, percent);
    glm::vec3 direction = HermitePoint(curve, percent + 0.001f) - position;
    if (glm::dot(direction, direction) < noDirection) direction = Vector3::forward;
    if (curve.curveType != CurveType::HermiteV2) {
        float endRoll = engine::math::EulerAngles(curve.end.rotation).z;
        if (endRoll > 180.0f) endRoll -= 360.0f;
        return {position, engine::math::LookRotation(direction, Vector3::up) *
                              AngleAxis(endRoll * percent, Vector3::forward)};
    }
    const glm::vec3 up = ReferenceCarriedUp(curve, percent);
    if (glm::dot(direction, direction) < noDirection || glm::dot(up, up) < 0.000001f) return {position, kIdentityRotation};
    return {position, engine::math::LookRotation(direction, up)};
}

// Bit for bit, with any NaN matching any NaN.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool Near(float a, float b, float tolerance) { return (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) <= tolerance; }

// A straight piece whose tangents swing it back on itself just so far that its fifth
// chord, from 0.4 to 0.5, has no length: the start strength is stepped until the
// positions at both ends round to the same floats.
TrackCurve WithAZeroLengthChord() {
    const glm::vec3 end(0.0f, 0.0f, 1.0f);
    float strength = 3.08f;
    for (int step = 0; step < 100000; ++step, strength = std::nextafter(strength, 4.0f)) {
        const TrackCurve curve(CurveType::Hermite, SimpleTransform(end, kIdentityRotation), strength, strength);
        const glm::vec3 chord = HermitePoint(curve, 0.5f) - HermitePoint(curve, 0.4f);
        if (glm::dot(chord, chord) < 1e-15f) return curve;
    }
    ADD_FAILURE() << "no strength gives a zero-length chord";
    return TrackCurve(CurveType::Hermite, SimpleTransform(end, kIdentityRotation), strength, strength);
}

TrackCurve Resampled(TrackCurve curve, int steps) {
    curve.CalculateData(steps);
    return curve;
}

struct Piece {
    std::string name;
    TrackCurve curve;
};

std::vector<Piece> Pieces() {
    const float s = TrackCurve::sqrt2;
    return {
        {"straight", TrackCurve(CurveType::HermiteV2, SimpleTransform({0, 0, 5}, kIdentityRotation), s, s)},
        {"rolled straight", TrackCurve(CurveType::Hermite, SimpleTransform({0, 0, 5}, AngleAxis(120, Vector3::forward)), s, s)},
        {"banked turn, rolled", TrackCurve(CurveType::Hermite, SimpleTransform({10, 2, 10}, Euler({0, 90, 330})), s, s)},
        {"banked turn, carried", TrackCurve(CurveType::HermiteV2, SimpleTransform({10, 2, 10}, Euler({0, 90, 330})), s, s)},
        {"half loop, rolled", TrackCurve(CurveType::Hermite, SimpleTransform({0, 12, 0}, AngleAxis(180, Vector3::right)), s, s)},
        {"half loop, carried", TrackCurve(CurveType::HermiteV2, SimpleTransform({0, 12, 0}, AngleAxis(180, Vector3::right)), s, s)},
        // Tangents far longer than the piece: it runs on, loops back over itself and on again.
        {"loop, carried", TrackCurve(CurveType::HermiteV2, SimpleTransform({0, 0.5f, 1}, kIdentityRotation), 8, 8)},
        {"straight up, rolled", TrackCurve(CurveType::Hermite, SimpleTransform({0, 10, 0}, AngleAxis(-90, Vector3::right)), 0, 0)},
        {"corkscrew sampled in 7", Resampled(TrackCurve(CurveType::HermiteV2, SimpleTransform({3, 1, 12}, Euler({0, 20, 180})), s, s), 7)},
        {"half loop sampled in 1000", Resampled(TrackCurve(CurveType::HermiteV2, SimpleTransform({0, 12, 0}, AngleAxis(180, Vector3::right)), s, s), 1000)},
        {"zero-length chord", WithAZeroLengthChord()},
    };
}

// Points a cart may ask about: on the chord ends, near and far from the piece along and
// beyond it, before the start and past the end, and not finite at all.
std::vector<glm::vec3> QueryPoints(const TrackCurve& curve, std::mt19937& random) {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 10; ++i) points.push_back(HermitePoint(curve, static_cast<float>(i) / 10.0f));
    std::uniform_real_distribution<float> along(-0.3f, 1.3f);
    for (const float spread : {0.01f, 0.5f, 4.0f}) {
        std::uniform_real_distribution<float> offset(-spread, spread);
        for (int i = 0; i < 100; ++i)
            points.push_back(HermitePoint(curve, along(random)) + glm::vec3(offset(random), offset(random), offset(random)));
    }
    const glm::vec3 endHeading = curve.end.rotation * Vector3::forward;
    for (const float distance : {0.001f, 1.0f, 50.0f}) {
        points.push_back(-distance * Vector3::forward);
        points.push_back(curve.end.position + distance * endHeading);
    }
    points.push_back({kNaN, 0.0f, 0.0f});
    points.push_back({kInfinity, 1.0f, 0.0f});
    return points;
}

TEST(TrackCurveReference, GetFractionAnswersBitForBitAsThePlainChordSearch) {
    std::mt19937 random(20261225);
    for (const Piece& piece : Pieces()) {
        SCOPED_TRACE(piece.name);
        for (const glm::vec3& point : QueryPoints(piece.curve, random)) {
            const float expected = ReferenceFraction(piece.curve, point);
            const float fraction = piece.curve.GetFraction(point);
            EXPECT_TRUE(SameFloat(fraction, expected)) << fraction << " for " << expected << " at " << Text(point);
        }
    }
}

// Parameters along, before and past the piece, those of every sample and a float step
// either side of them, and ones that are not numbers.
std::vector<float> QueryFractions(const TrackCurve& curve, std::mt19937& random) {
    std::vector<float> fractions = {0.0f, -0.0f, 1.0f, -0.5f, 1.5f, -kInfinity, kInfinity, kNaN};
    for (const PathPoint& sample : curve.pathData) {
        fractions.push_back(sample.fraction);
        fractions.push_back(std::nextafter(sample.fraction, -1.0f));
        fractions.push_back(std::nextafter(sample.fraction, 2.0f));
    }
    std::uniform_real_distribution<float> along(-0.2f, 1.2f);
    for (int i = 0; i < 300; ++i) fractions.push_back(along(random));
    return fractions;
}

TEST(TrackCurveReference, GetPointAtAnswersAsThePlainPoseWithinFloatRounding) {
    std::mt19937 random(1225);
    for (const Piece& piece : Pieces()) {
        SCOPED_TRACE(piece.name);
        for (const float percent : QueryFractions(piece.curve, random)) {
            const SimpleTransform expected = ReferencePose(piece.curve, percent);
            const SimpleTransform pose = piece.curve.GetPointAt(percent);
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(SameFloat(pose.position[i], expected.position[i]))
                    << "position " << Text(pose.position) << " for " << Text(expected.position) << " at " << percent;
            // Component by component: the same quaternion, not merely the same rotation.
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(Near(pose.rotation[i], expected.rotation[i], 1e-6f))
                    << "rotation " << Text(pose.rotation) << " for " << Text(expected.rotation) << " at " << percent;
        }
    }
}

}  // namespace
}  // namespace Velocor::Track

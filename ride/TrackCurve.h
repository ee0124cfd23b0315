#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "ride/CurveType.h"
#include "ride/Moment.h"
#include "ride/PathPoint.h"
#include "ride/SimpleTransform.h"

namespace Velocor::Track {

// The shape of one track piece in the piece's own frame: a cubic Hermite curve from
// the origin (heading +Z) to `end`, with tangents that scale with the straight
// distance between the two. Sampled once on construction; every query afterwards
// works on what the sampling kept and allocates nothing, so after changing `end` or a
// strength call CalculateData (or build a new curve).
//
// Sampling refuses what no piece can be built from: it logs a warning naming the value,
// puts a fallback in its place and marks the curve as not valid, so that the piece can
// refuse it while every query still answers with finite numbers. An end position that is
// not finite, lies on the start or is further than MaxEndDistance away becomes one unit
// straight ahead; an end rotation that is not finite or has no length becomes the
// identity; a strength that is not finite or beyond MaxStrength either way becomes sqrt2.
// An end rotation clearly not of unit length is brought to unit length with a warning;
// the curve stays valid.
class TrackCurve {
public:
    static constexpr int DistanceQuality = 10;     // samples per curve
    static constexpr int MaxDistanceQuality = 1000;  // finest sampling CalculateData takes
    static constexpr float TooSmall = 0.000001f;   // shorter than this counts as no length
    static constexpr float sqrt2 = 1.4142135f;     // the pieces' usual tangent strength
    static constexpr float MaxEndDistance = 100000.0f;
    static constexpr float MaxStrength = 1000.0f;

    class IntervalFractions;
    class IntervalRange;

    // A pose with its rotation as a matrix, for placing many points by one pose.
    struct Frame {
        glm::vec3 position;
        glm::mat3 rotation;
    };

    CurveType curveType;
    SimpleTransform end;  // relative to the start, which is the identity pose
    float startStrength;
    float endStrength;
    std::vector<PathPoint> pathData;

    // Throws ArgumentOutOfRangeError ("end") when end.position is within TooSmall of the start.
    TrackCurve(CurveType curveType, const SimpleTransform& end, float startStrength, float endStrength);

    // Arc length of the sampled polyline.
    float Length() const { return _length; }
    // False when the last sampling had to replace the end or a strength by its fallback.
    bool IsValid() const { return valid_; }

    Moment GetMoment(float percent) const;
    static glm::vec3 CalcHermite(const glm::vec3& p1, const glm::vec3& t1, const glm::vec3& p2, const glm::vec3& t2,
                                 float percent);
    glm::quat GetRotation(const Moment& moment, float percent) const;
    SimpleTransform GetPointAt(float percent) const;
    // GetPointAt with the rotation as a matrix, built from the frame's axes directly
    // rather than through a quaternion; the same frame up to float rounding.
    Frame GetFrameAt(float percent) const;

    // Parameter of the curve point nearest to `point` (in the curve's frame), found on
    // the ten chords between parameters 0, 0.1, ... 1. Returns -1 for a point at or
    // before the start and 2 for one at or past the end.
    float GetFraction(const glm::vec3& point) const;
    // 0..1 along a→b of the point's projection; 0 for a zero-length segment.
    static float NearestPartOfSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b);
    static float DistanceFromSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b);

    // Poses at arc lengths offset, offset + interval, ... below Length, computed one by
    // one as the range is walked. An interval not above 0.001 (or NaN), or an offset that
    // is not finite, logs a warning now and gives an empty range. A walk ends early, with
    // a warning, where adding the interval no longer moves it on (distances too large for
    // the interval).
    // The range refers to this curve, so it cannot be taken from a temporary one.
    IntervalRange GetIntervals(float offset, float interval) const&;
    IntervalRange GetIntervals(float offset, float interval) const&& = delete;
    // The curve parameters of those poses.
    IntervalFractions GetIntervalFractions(float offset, float interval) const&;
    IntervalFractions GetIntervalFractions(float offset, float interval) const&& = delete;

    // Resamples into steps + 1 points (DistanceQuality when steps <= 0, held to
    // MaxDistanceQuality with a warning) and remeasures Length.
    void CalculateData(int steps);

private:
    static constexpr int FractionChords = 10;  // GetFraction's chords

    // Puts the fallbacks in place of unusable input; true when any was needed.
    bool RefuseUnusableInput();
    glm::vec3 PositionAt(float percent) const;

    // The up of the sample rotations slerped at a parameter, for HermiteV2. Between two
    // samples that slerp turns up about one fixed axis at a steady rate, so CalculateData
    // keeps each stretch as up(t) = fixedPart + cosPart cos(t angle) + sinPart sin(t angle)
    // and a query costs one sine and cosine instead of a full slerp.
    struct UpTurn {
        glm::vec3 fixedPart;
        glm::vec3 cosPart;
        glm::vec3 sinPart;
        float angle;
    };
    static UpTurn UpTurnBetween(const glm::quat& from, const glm::quat& to);
    glm::vec3 CarriedUpAt(float percent) const;

    float _length = 0.0f;
    bool valid_ = true;
    // Kept by CalculateData from `end` and the strengths.
    glm::vec3 startTangent_{0.0f};
    glm::vec3 endTangent_{0.0f};
    float endRoll_ = 0.0f;  // roll of the end pose, -180..180
    // A moment's direction shorter than this (squared) has no heading. It shrinks with
    // short pieces, whose whole difference step is short.
    float noDirection_ = 0.0f;
    std::vector<UpTurn> upTurns_;  // upTurns_[i] runs from pathData[i] to pathData[i + 1]
    // GetFraction's chords, between the curve's positions at parameters 0, 0.1, ... 1, with
    // what every query would otherwise work out again, four chords to a vector register
    // (the compiler's own vector type) so that they are measured four at once. The two
    // chords that pad the last group have no length and are never picked.
    using ChordLanes = float __attribute__((vector_size(4 * sizeof(float))));
    static constexpr std::size_t kLanesPerGroup = 4;
    static constexpr std::size_t kChordGroups = (FractionChords + kLanesPerGroup - 1) / kLanesPerGroup;
    struct FractionChordTable {
        std::array<ChordLanes, kChordGroups> startX{}, startY{}, startZ{};
        std::array<ChordLanes, kChordGroups> spanX{}, spanY{}, spanZ{};  // end - start
        std::array<ChordLanes, kChordGroups> squaredLength{};             // of the span
    };
    FractionChordTable chords_;
};

// Defined here so that the curve's own queries can inline it.
inline glm::vec3 TrackCurve::CalcHermite(const glm::vec3& p1, const glm::vec3& t1, const glm::vec3& p2,
                                         const glm::vec3& t2, float percent) {
    const float s = percent;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = 3.0f * s2 - 2.0f * s3;
    const float h11 = s3 - s2;
    return h00 * p1 + h10 * t1 + h01 * p2 + h11 * t2;
}

class TrackCurve::IntervalFractions {
public:
    class iterator {
    public:
        using value_type = float;
        using difference_type = std::ptrdiff_t;

        iterator() = default;

        float operator*() const { return fraction_; }
        iterator& operator++() {
            FindNext();
            return *this;
        }
        void operator++(int) { FindNext(); }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.curve_ == nullptr; }

    private:
        friend class IntervalFractions;
        iterator(const TrackCurve* curve, float offset, float interval);
        void FindNext();

        const TrackCurve* curve_ = nullptr;  // null once the walk has passed the end
        float distance_ = 0.0f;              // arc length of the next parameter
        float interval_ = 0.0f;
        std::size_t sample_ = 1;             // first sample not yet passed
        float passedFraction_ = 0.0f;        // of the sample before it
        float passedDistance_ = 0.0f;
        float fraction_ = 0.0f;
    };

    iterator begin() const { return iterator(curve_, offset_, interval_); }
    std::default_sentinel_t end() const { return {}; }

private:
    friend class TrackCurve;
    IntervalFractions(const TrackCurve* curve, float offset, float interval)
        : curve_(curve), offset_(offset), interval_(interval) {}

    const TrackCurve* curve_;  // null for an empty range
    float offset_;
    float interval_;
};

class TrackCurve::IntervalRange {
public:
    class iterator {
    public:
        using value_type = SimpleTransform;
        using difference_type = std::ptrdiff_t;

        iterator() = default;

        const SimpleTransform& operator*() const { return pose_; }
        const SimpleTransform* operator->() const { return &pose_; }
        iterator& operator++() {
            ++fraction_;
            TakePose();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t end) { return it.fraction_ == end; }

    private:
        friend class IntervalRange;
        iterator(const TrackCurve* curve, IntervalFractions::iterator fraction)
            : curve_(curve), fraction_(fraction) {
            TakePose();
        }
        void TakePose() {
            if (fraction_ != std::default_sentinel) pose_ = curve_->GetPointAt(*fraction_);
        }

        const TrackCurve* curve_ = nullptr;
        IntervalFractions::iterator fraction_;
        SimpleTransform pose_;
    };

    iterator begin() const { return iterator(curve_, fractions_.begin()); }
    std::default_sentinel_t end() const { return {}; }

private:
    friend class TrackCurve;
    IntervalRange(const TrackCurve* curve, IntervalFractions fractions) : curve_(curve), fractions_(fractions) {}

    const TrackCurve* curve_;
    IntervalFractions fractions_;
};

}  // namespace Velocor::Track

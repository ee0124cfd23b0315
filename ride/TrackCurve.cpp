#include "ride/TrackCurve.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "ride/ArgumentOutOfRangeError.h"

namespace Velocor::Track {
namespace {

using engine::math::Vector3::forward;
using engine::math::Vector3::up;

// Parameter step of the forward difference that gives a moment its direction.
constexpr float kDirectionStep = 0.001f;
// Squared lengths below this carry no direction.
constexpr float kNoDirection = 0.000001f;
constexpr float kSmallestInterval = 0.001f;
// A chord this short (squared) has no direction to project onto.
constexpr float kZeroSegment = 1e-15f;
// GetFrameAt builds a frame itself only while its direction and up are further apart
// than this sine.
constexpr float kParallelSine = 0.001f;

// Roll (z Euler angle) of a rotation as -180..180.
float SignedRoll(const glm::quat& rotation) {
    const float roll = engine::math::EulerAngles(rotation).z;
    return roll > 180.0f ? roll - 360.0f : roll;
}

// An end rotation whose length is further than this from 1 is not taken as a rotation.
constexpr float kUnitLengthTolerance = 0.001f;
// Where a curve whose end position is refused ends instead: one unit straight ahead.
constexpr glm::vec3 kFallbackEnd{0.0f, 0.0f, 1.0f};

float SquaredLength(const glm::vec3& v) { return glm::dot(v, v); }

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

template <class Number>
std::string Text(Number value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string Text(const glm::vec3& v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

std::string Text(const glm::quat& q) {
    return "(" + Text(q.x) + ", " + Text(q.y) + ", " + Text(q.z) + ", " + Text(q.w) + ")";
}

// A strength that is not finite or beyond MaxStrength either way becomes sqrt2.
bool RefuseUnusableStrength(float& strength, const char* which) {
    if (std::fabs(strength) <= TrackCurve::MaxStrength) return false;
    engine::Log::Warning(std::string("Track curve ") + which + " strength " + Text(strength) +
                         " is unusable; the curve uses " + Text(TrackCurve::sqrt2) + " instead");
    strength = TrackCurve::sqrt2;
    return true;
}

}  // namespace

TrackCurve::TrackCurve(CurveType curveType, const SimpleTransform& end, float startStrength, float endStrength)
    : curveType(curveType), end(end), startStrength(startStrength), endStrength(endStrength) {
    if (glm::length(end.position) < TooSmall)
        throw ArgumentOutOfRangeError("end", "This curve is a point. Move the start and end apart.");
    CalculateData(-1);
}

glm::vec3 TrackCurve::PositionAt(float percent) const {
    return CalcHermite(glm::vec3(0.0f), startTangent_, end.position, endTangent_, percent);
}

Moment TrackCurve::GetMoment(float percent) const {
    const glm::vec3 pos = PositionAt(percent);
    const glm::vec3 direction = PositionAt(percent + kDirectionStep) - pos;
    return {pos, SquaredLength(direction) < noDirection_ ? forward : direction};
}

glm::quat TrackCurve::GetRotation(const Moment& moment, float percent) const {
    if (curveType != CurveType::HermiteV2) {
        return engine::math::LookRotation(moment.direction, up) * engine::math::AngleAxis(endRoll_ * percent, forward);
    }
    const glm::vec3 frameUp = CarriedUpAt(percent);
    if (SquaredLength(moment.direction) < noDirection_ || SquaredLength(frameUp) < kNoDirection)
        return engine::math::kIdentityRotation;
    return engine::math::LookRotation(moment.direction, frameUp);
}

glm::vec3 TrackCurve::CarriedUpAt(float percent) const {
    // The two samples around the parameter: the first at or after it (the first one
    // after the start for a parameter at or before it). Past the end the last frame
    // holds, as it does for NaN.
    const std::size_t last = pathData.size() - 1;
    if (!(pathData[last].fraction >= percent)) return pathData[last].pos.rotation * up;
    // Samples lie at i / last, so the parameter tells where to look; the float steps
    // may put it one sample off either way.
    std::size_t k = percent > 0.0f ? static_cast<std::size_t>(percent * static_cast<float>(last)) + 1 : 1;
    k = std::min(k, last);
    while (k > 1 && pathData[k - 1].fraction >= percent) --k;
    while (!(pathData[k].fraction >= percent)) ++k;
    const PathPoint& prev = pathData[k - 1];
    const PathPoint& next = pathData[k];
    const float t = engine::math::Clamp01((percent - prev.fraction) / (next.fraction - prev.fraction));
    const UpTurn& turn = upTurns_[k - 1];
    const float angle = t * turn.angle;
    return turn.fixedPart + turn.cosPart * std::cos(angle) + turn.sinPart * std::sin(angle);
}

TrackCurve::UpTurn TrackCurve::UpTurnBetween(const glm::quat& from, const glm::quat& to) {
    // Slerp goes the shorter way: from * (relative turn)^t, with the relative turn about
    // a local axis n by angle. In the outer frame that is a turn about from * n, applied
    // to from's up (Rodrigues' formula).
    const glm::quat relative = glm::conjugate(from) * (glm::dot(from, to) < 0.0f ? -to : to);
    const glm::vec3 localAxis(relative.x, relative.y, relative.z);
    const float halfSine = glm::length(localAxis);
    const glm::vec3 startUp = from * up;
    if (!(halfSine > 0.0f)) return {glm::vec3(0.0f), startUp, glm::vec3(0.0f), 0.0f};
    const glm::vec3 axis = from * (localAxis / halfSine);
    const glm::vec3 alongAxis = axis * glm::dot(axis, startUp);
    return {alongAxis, startUp - alongAxis, glm::cross(axis, startUp), 2.0f * std::atan2(halfSine, relative.w)};
}

SimpleTransform TrackCurve::GetPointAt(float percent) const {
    const Moment moment = GetMoment(percent);
    return {moment.pos, GetRotation(moment, percent)};
}

TrackCurve::Frame TrackCurve::GetFrameAt(float percent) const {
    const Moment moment = GetMoment(percent);
    const bool carried = curveType == CurveType::HermiteV2;
    const glm::vec3 frameUp = carried ? CarriedUpAt(percent) : up;
    // The look rotation's axes: +Z along the direction, +X square to it and to up.
    const glm::vec3 side = glm::cross(frameUp, moment.direction);
    const float directionSquared = SquaredLength(moment.direction);
    const float upSquared = SquaredLength(frameUp);
    const float sideSquared = SquaredLength(side);
    // Short or (nearly) parallel axes are left to GetRotation's fallbacks.
    if (directionSquared < noDirection_ || upSquared < kNoDirection ||
        !(sideSquared > kParallelSine * kParallelSine * directionSquared * upSquared))
        return {moment.pos, glm::mat3_cast(GetRotation(moment, percent))};
    const glm::vec3 z = moment.direction * (1.0f / std::sqrt(directionSquared));
    const glm::vec3 x = side * (1.0f / std::sqrt(sideSquared));
    const glm::vec3 y = glm::cross(z, x);
    if (carried) return {moment.pos, glm::mat3(x, y, z)};
    // Hermite rolls the frame about its own forward axis.
    const float roll = glm::radians(endRoll_ * percent);
    const float cosRoll = std::cos(roll);
    const float sinRoll = std::sin(roll);
    return {moment.pos, glm::mat3(cosRoll * x + sinRoll * y, cosRoll * y - sinRoll * x, z)};
}

float TrackCurve::GetFraction(const glm::vec3& point) const {
    // Every chord's nearest point first, then the nearest of those by an index picked
    // with selects rather than branches, which would be mispredicted wherever the
    // nearest chord changes from one query to the next.
    const ChordLanes zeros{};
    const ChordLanes ones = zeros + 1.0f;
    std::array<ChordLanes, kChordGroups> parts;
    std::array<ChordLanes, kChordGroups> distances;
    for (std::size_t group = 0; group < kChordGroups; ++group) {
        // NearestPartOfSegment's steps as selects; a zero-length chord divides by 1 and
        // then answers 0. The clamps are written as min and max, which keep a NaN as NaN
        // just as the branches did; a -0 that the branches would make 0 leaves the same
        // point and the same fraction.
        const ChordLanes toX = point.x - chords_.startX[group];
        const ChordLanes toY = point.y - chords_.startY[group];
        const ChordLanes toZ = point.z - chords_.startZ[group];
        const ChordLanes squaredLength = chords_.squaredLength[group];
        const auto zeroLength = squaredLength < kZeroSegment;
        const ChordLanes projected =
            (toX * chords_.spanX[group] + toY * chords_.spanY[group] + toZ * chords_.spanZ[group]) /
            (zeroLength ? ones : squaredLength);
        ChordLanes part = ones < projected ? ones : projected;
        part = zeros > part ? zeros : part;
        part = zeroLength ? zeros : part;
        parts[group] = part;
        // Squared distances order the chords just as the distances do.
        const ChordLanes offX = point.x - (chords_.startX[group] + chords_.spanX[group] * part);
        const ChordLanes offY = point.y - (chords_.startY[group] + chords_.spanY[group] * part);
        const ChordLanes offZ = point.z - (chords_.startZ[group] + chords_.spanZ[group] * part);
        distances[group] = offX * offX + offY * offY + offZ * offZ;
    }
    int nearest = 0;
    float nearestDistance = distances[0][0];
    for (int chord = 1; chord < FractionChords; ++chord) {
        const float distance = distances[chord / kLanesPerGroup][chord % kLanesPerGroup];
        const bool nearer = distance < nearestDistance;
        nearest = nearer ? chord : nearest;
        nearestDistance = nearer ? distance : nearestDistance;
    }
    const float part = parts[nearest / kLanesPerGroup][nearest % kLanesPerGroup];
    const float fraction = (static_cast<float>(nearest) + part) / FractionChords;
    if (fraction == 0.0f) return -1.0f;
    if (fraction == 1.0f) return 2.0f;
    return fraction;
}

float TrackCurve::NearestPartOfSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) {
    // The projection of point − a onto ab is ab scaled by dot / |ab|², so that ratio is
    // already the part along ab: below 0 lies before a, above 1 beyond b.
    const glm::vec3 ab = b - a;
    const float squaredLength = SquaredLength(ab);
    if (squaredLength < kZeroSegment) return 0.0f;
    const float part = glm::dot(point - a, ab) / squaredLength;
    if (part <= 0.0f) return 0.0f;
    if (part > 1.0f) return 1.0f;
    return part;
}

float TrackCurve::DistanceFromSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(point, engine::math::Lerp(a, b, NearestPartOfSegment(point, a, b)));
}

TrackCurve::IntervalRange TrackCurve::GetIntervals(float offset, float interval) const& {
    return IntervalRange(this, GetIntervalFractions(offset, interval));
}

TrackCurve::IntervalFractions TrackCurve::GetIntervalFractions(float offset, float interval) const& {
    if (!(interval > kSmallestInterval)) {
        engine::Log::Warning("Unreasonable distanceInterval " + Text(interval));
        return IntervalFractions(nullptr, offset, interval);
    }
    if (!std::isfinite(offset)) {
        engine::Log::Warning("Unreasonable distance offset " + Text(offset));
        return IntervalFractions(nullptr, offset, interval);
    }
    return IntervalFractions(this, offset, interval);
}

bool TrackCurve::RefuseUnusableInput() {
    bool refused = false;
    const float distance = glm::length(end.position);  // infinite for the largest finite ends
    if (!IsFinite(end.position) || distance < TooSmall || distance > MaxEndDistance) {
        engine::Log::Warning("Track curve end position " + Text(end.position) +
                             " is unusable; the curve runs one unit straight ahead instead");
        end.position = kFallbackEnd;
        refused = true;
    }
    const float rotationLength = glm::length(end.rotation);
    if (!IsFinite(end.rotation) || !(rotationLength > 0.0f) || !std::isfinite(rotationLength)) {
        engine::Log::Warning("Track curve end rotation " + Text(end.rotation) +
                             " is unusable; the curve ends facing straight ahead instead");
        end.rotation = engine::math::kIdentityRotation;
        refused = true;
    } else if (std::fabs(rotationLength - 1.0f) > kUnitLengthTolerance) {
        engine::Log::Warning("Track curve end rotation " + Text(end.rotation) +
                             " is not of unit length; the curve uses it brought to unit length");
        end.rotation = end.rotation / rotationLength;
    }
    // Not short-circuited: each refused strength is reported.
    refused |= RefuseUnusableStrength(startStrength, "start");
    refused |= RefuseUnusableStrength(endStrength, "end");
    return refused;
}

void TrackCurve::CalculateData(int steps) {
    if (steps <= 0) steps = DistanceQuality;
    if (steps > MaxDistanceQuality) {
        engine::Log::Warning("Track curve sampling of " + Text(steps) + " steps is held to " +
                             Text(MaxDistanceQuality));
        steps = MaxDistanceQuality;
    }
    valid_ = !RefuseUnusableInput();
    // The tangents scale with the straight distance from start to end.
    const float span = glm::length(end.position);
    startTangent_ = {0.0f, 0.0f, span * startStrength};
    endTangent_ = end.rotation * glm::vec3(0.0f, 0.0f, span * endStrength);
    endRoll_ = SignedRoll(end.rotation);
    // The difference step spans about a thousandth of the piece, so on a piece of a unit
    // or two even a good direction comes near the fixed threshold: below ten units of
    // span, scale the threshold with the piece.
    noDirection_ = kNoDirection * std::min(1.0f, span * span / 100.0f);

    const std::size_t last = static_cast<std::size_t>(steps);
    pathData.assign(last + 1, PathPoint{});
    _length = 0.0f;

    // Carry a frame along the samples: each sample's up comes from the one before, so
    // the frame never flips, even through a vertical climb or a loop.
    glm::vec3 carriedUp = up;
    for (std::size_t i = 1; i <= last; ++i) {
        const float fraction = static_cast<float>(i) / static_cast<float>(steps);
        const Moment moment = GetMoment(fraction);
        _length += glm::distance(pathData[i - 1].pos.position, moment.pos);
        const glm::quat rotation = engine::math::LookRotation(moment.direction, carriedUp);
        pathData[i] = {fraction, _length, SimpleTransform(moment.pos, rotation)};
        carriedUp = rotation * up;
    }

    // The carried frame arrives rolled against the end pose; spread that roll over the
    // inner samples by distance so the last one meets the end exactly.
    const float rollError = SignedRoll(glm::inverse(end.rotation) * pathData[last].pos.rotation);
    for (std::size_t j = 1; j < last; ++j) {
        glm::quat& rotation = pathData[j].pos.rotation;
        const float correction = -rollError * pathData[j].distance / _length;
        rotation = engine::math::AngleAxis(correction, rotation * forward) * rotation;
    }
    pathData[last].pos = end;

    upTurns_.resize(last);
    for (std::size_t i = 0; i < last; ++i)
        upTurns_[i] = UpTurnBetween(pathData[i].pos.rotation, pathData[i + 1].pos.rotation);

    glm::vec3 chordStart = PositionAt(0.0f);
    for (std::size_t i = 0; i < FractionChords; ++i) {
        const glm::vec3 chordEnd = PositionAt(static_cast<float>(i + 1) / FractionChords);
        const glm::vec3 span = chordEnd - chordStart;
        const std::size_t group = i / kLanesPerGroup;
        const std::size_t lane = i % kLanesPerGroup;
        chords_.startX[group][lane] = chordStart.x;
        chords_.startY[group][lane] = chordStart.y;
        chords_.startZ[group][lane] = chordStart.z;
        chords_.spanX[group][lane] = span.x;
        chords_.spanY[group][lane] = span.y;
        chords_.spanZ[group][lane] = span.z;
        chords_.squaredLength[group][lane] = SquaredLength(span);
        chordStart = chordEnd;
    }
}

TrackCurve::IntervalFractions::iterator::iterator(const TrackCurve* curve, float offset, float interval)
    : curve_(curve), distance_(offset), interval_(interval) {
    FindNext();
}

void TrackCurve::IntervalFractions::iterator::FindNext() {
    if (curve_ == nullptr) return;
    const std::vector<PathPoint>& samples = curve_->pathData;
    for (; sample_ < samples.size(); ++sample_) {
        const PathPoint& sample = samples[sample_];
        if (distance_ < sample.distance) {
            // The parameter is read off the polyline between the two samples around it.
            const float t = (distance_ - passedDistance_) / (sample.distance - passedDistance_);
            fraction_ = engine::math::Lerp(passedFraction_, sample.fraction, t);
            const float next = distance_ + interval_;
            // Where the interval is lost against the distance, the walk would stand still.
            if (!(next > distance_)) {
                engine::Log::Warning("Distance interval " + Text(interval_) + " is lost against the distance " +
                                     Text(distance_) + "; the walk ends there");
                sample_ = samples.size();
            }
            distance_ = next;
            return;
        }
        passedFraction_ = sample.fraction;
        passedDistance_ = sample.distance;
    }
    curve_ = nullptr;
}

}  // namespace Velocor::Track

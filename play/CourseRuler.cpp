/*
 * Converts between distances along a chain of pieces and places on its rails. The constructor adds
 * up the piece lengths into starts_; PoseAt searches that list to find the piece and the distance
 * into it, and DistanceOf goes the other way, from a point on a known piece back to a distance.
 */
#include "play/CourseRuler.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Transform.h"
#include "ride/TrackCurve.h"

using Velocor::Track::SimpleTransform;
using Velocor::Track::Track;

namespace {

// Curve parameter at an arc length into the piece.
float FractionAt(const Velocor::Track::TrackCurve& curve, float distance) {
    if (distance <= 0.0f) return 0.0f;
    if (distance >= curve.Length()) return 1.0f;
    // The interval is longer than the piece, so only the first fraction, the one at distance, is
    // wanted.
    for (float fraction : curve.GetIntervalFractions(distance, curve.Length() + 1.0f)) return fraction;
    return 1.0f;
}

}  // namespace

CourseRuler::CourseRuler(std::vector<Track*> pieces) : pieces_(std::move(pieces)) {
    float distance = 0.0f;
    // Lengths 4, 6 and 5 give starts 0, 4, 10 and 15. The pieces are dereferenced here and later,
    // so they must not be null and must outlive the ruler.
    for (const Track* piece : pieces_) {
        starts_.push_back(distance);
        distance += piece->Length();
    }
    starts_.push_back(distance);
}

SimpleTransform CourseRuler::PoseAt(float distance) const {
    if (pieces_.empty()) return SimpleTransform::identity;
    // The final entry, the whole length, is left out of the search so that a distance past the end
    // stays on the last piece. With starts 0, 4, 10 and 15, distance 7 lies 3 into the second
    // piece, and exactly 4 begins it.
    const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, distance);
    const size_t index = after == starts_.begin() ? 0 : static_cast<size_t>(std::distance(starts_.begin(), after)) - 1;
    const Track& piece = *pieces_[index];
    const float fraction = FractionAt(piece.Curve(), distance - starts_[index]);
    return piece.transform() * piece.Curve().GetPointAt(fraction);
}

float CourseRuler::DistanceOf(const Track& piece, const glm::vec3& worldPoint) const {
    // Pieces are compared by address, so a copy of a piece gives -1.
    const auto found = std::find(pieces_.begin(), pieces_.end(), &piece);
    if (found == pieces_.end()) return -1.0f;
    const size_t index = static_cast<size_t>(std::distance(pieces_.begin(), found));
    const glm::vec3 local = piece.transform().InverseTransformPoint(worldPoint);
    const float fraction = std::clamp(piece.Curve().GetFraction(local), 0.0f, 1.0f);
    // The sampled points keep their arc lengths; interpolate between the two around it.
    float along = piece.Length();
    const auto& samples = piece.Curve().pathData;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i].fraction >= fraction) {
            // Samples at fractions 0.2 and 0.4 with distances 1.0 and 2.5 put fraction 0.3 at
            // 1.75. Two samples with equal fractions use the first one's distance, which avoids
            // dividing by zero.
            const float span = samples[i].fraction - samples[i - 1].fraction;
            const float part = span > 0.0f ? (fraction - samples[i - 1].fraction) / span : 0.0f;
            along = samples[i - 1].distance + part * (samples[i].distance - samples[i - 1].distance);
            break;
        }
    return starts_[index] + along;
}

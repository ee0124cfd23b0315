#include "ride/RideableGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/geometric.hpp>

#include "ride/TrackCurve.h"

namespace Velocor::Track {
namespace {

// Scales this close to each other count as the same.
constexpr float kScaleTolerance = 1e-4f;

// Curve steps: short enough that a bend of the minimum radius turns a few degrees per
// step, and enough of them on short pieces to see a fold.
constexpr float kStepLength = 0.25f;
constexpr int kFewestSteps = 64;
constexpr int kMostSteps = 4096;

// Steps shorter than this carry no direction.
constexpr float kShortestStep = 1e-6f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

GeometryFault ScaleFaults(const glm::vec3& worldScale) {
    if (!Finite(worldScale)) return GeometryFault::NotANumber;
    GeometryFault faults = GeometryFault::None;
    if (worldScale.x == 0.0f || worldScale.y == 0.0f || worldScale.z == 0.0f) faults |= GeometryFault::ScaledToNothing;
    const float largest = std::max({worldScale.x, worldScale.y, worldScale.z});
    const float smallest = std::min({worldScale.x, worldScale.y, worldScale.z});
    if (smallest < 0.0f || largest - smallest > kScaleTolerance * largest) faults |= GeometryFault::UnevenScale;
    return faults;
}

ShapeCheck CheckShape(const TrackCurve& curve) {
    ShapeCheck check{GeometryFault::None, std::numeric_limits<float>::infinity()};
    // A curve built from unusable ends or strengths stands in with a fallback of its own
    // and says so: the piece as designed is not a number.
    if (!curve.IsValid() || !Finite(curve.end.position) || !std::isfinite(curve.startStrength) ||
        !std::isfinite(curve.endStrength) || !std::isfinite(curve.Length())) {
        check.faults = GeometryFault::NotANumber;
        return check;
    }
    const int steps = std::clamp(static_cast<int>(std::ceil(curve.Length() / kStepLength)), kFewestSteps, kMostSteps);
    // Each three successive points lie on a circle; its radius is the curve's local
    // radius there. A step that turns back more than a right angle is a fold.
    glm::vec3 before = curve.GetMoment(0.0f).pos;
    glm::vec3 at = curve.GetMoment(1.0f / static_cast<float>(steps)).pos;
    for (int i = 2; i <= steps; ++i) {
        const glm::vec3 after = curve.GetMoment(static_cast<float>(i) / static_cast<float>(steps)).pos;
        const glm::vec3 in = at - before;
        const glm::vec3 out = after - at;
        const float inLength = glm::length(in);
        const float outLength = glm::length(out);
        if (inLength > kShortestStep && outLength > kShortestStep) {
            if (glm::dot(in, out) < 0.0f) {
                check.faults |= GeometryFault::Fold;
            } else {
                const float twiceArea = glm::length(glm::cross(in, out));
                if (twiceArea > 0.0f) {
                    const float radius = inLength * outLength * glm::length(after - before) / (2.0f * twiceArea);
                    check.tightestRadius = std::min(check.tightestRadius, radius);
                }
            }
        }
        before = at;
        at = after;
    }
    if (check.tightestRadius < kMinimumTrackRadius) check.faults |= GeometryFault::TooTight;
    return check;
}

std::string Describe(GeometryFault faults, float tightestRadius) {
    std::string text;
    const auto add = [&](GeometryFault fault, const std::string& words) {
        if (!Has(faults, fault)) return;
        if (!text.empty()) text += "; ";
        text += words;
    };
    char radius[64];
    std::snprintf(radius, sizeof radius, "too tight (radius %.2f, below %g)", static_cast<double>(tightestRadius),
                  static_cast<double>(kMinimumTrackRadius));
    add(GeometryFault::NotANumber, "a size or pose that is not a finite number");
    add(GeometryFault::ScaledToNothing, "scaled to nothing");
    add(GeometryFault::UnevenScale, "scaled unevenly or mirrored");
    add(GeometryFault::TooTight, radius);
    add(GeometryFault::Fold, "folds back on itself");
    add(GeometryFault::Kink, "kinked where it meets a neighbour");
    return text;
}

}  // namespace Velocor::Track

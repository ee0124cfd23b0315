#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "ride/SimpleTransform.h"
#include "ride/Track.h"
#include "ride/TrackCurve.h"

namespace Velocor::Track {

// Every piece's shape as a fine polyline in the world, to measure how far a cart is from
// the curve it rides. A piece's curve is laid in the frame of its object's position and
// rotation, its scale already in the curve.
class CurveSamples {
public:
    explicit CurveSamples(const std::vector<Track*>& pieces) {
        for (const Track* piece : pieces) {
            const SimpleTransform frame(piece->transform());
            std::vector<glm::vec3> line;
            for (int i = 0; i <= kSamples; ++i)
                line.push_back(frame * piece->Curve().GetMoment(static_cast<float>(i) / kSamples).pos);
            lines_.push_back(std::move(line));
        }
    }

    float DistanceTo(const glm::vec3& point) const {
        float nearest = std::numeric_limits<float>::infinity();
        for (const auto& line : lines_)
            for (size_t i = 1; i < line.size(); ++i)
                nearest = std::min(nearest, TrackCurve::DistanceFromSegment(point, line[i - 1], line[i]));
        return nearest;
    }

private:
    static constexpr int kSamples = 400;
    std::vector<std::vector<glm::vec3>> lines_;
};

}  // namespace Velocor::Track

#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "ride/SimpleTransform.h"
#include "ride/Track.h"

// Distances along a level's chain of track pieces: where on the rails a distance from the
// course's start lies, and how far along the course a point is. Lengths are measured once,
// when the ruler is made; moving a piece afterwards needs a new ruler.
class CourseRuler {
public:
    explicit CourseRuler(std::vector<Velocor::Track::Track*> pieces);

    float length() const { return starts_.empty() ? 0.0f : starts_.back(); }
    const std::vector<Velocor::Track::Track*>& pieces() const { return pieces_; }

    // World pose of the rails at a distance from the start, clamped to the course.
    Velocor::Track::SimpleTransform PoseAt(float distance) const;
    // Distance from the course's start of the point of `piece` nearest to a world point;
    // -1 when the piece is not part of the course.
    float DistanceOf(const Velocor::Track::Track& piece, const glm::vec3& worldPoint) const;

private:
    std::vector<Velocor::Track::Track*> pieces_;
    std::vector<float> starts_;  // distance at each piece's start, then the whole length
};

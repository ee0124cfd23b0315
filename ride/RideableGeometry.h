#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

namespace Velocor::Track {

class TrackCurve;

// The tightest bend, as a local radius of curvature in world units, the game accepts.
// Measured on flat circuits over 60 s (the cart within 0.05 of its curve, its energy
// rising less than 1%): radius 0.35 holds at 10 u/s, 0.71 at 20, 1.05 at 30 and 2.11 at
// 40, the fastest a level goes; 3 leaves a margin over that.
inline constexpr float kMinimumTrackRadius = 3.0f;

// What makes a piece's geometry something a cart cannot honestly ride; a set of flags.
enum class GeometryFault : std::uint32_t {
    None = 0,
    NotANumber = 1u << 0,       // an end pose, curve strength or scale that is not a finite number
    ScaledToNothing = 1u << 1,  // the object's world scale is 0 along some axis
    UnevenScale = 1u << 2,      // scaled differently along its axes, or mirrored
    TooTight = 1u << 3,         // somewhere a radius of curvature below kMinimumTrackRadius
    Fold = 1u << 4,             // the curve doubles back on itself
    Kink = 1u << 5,             // meets a linked neighbour at an angle beyond connectAngleTolerance
};

constexpr GeometryFault operator|(GeometryFault a, GeometryFault b) {
    return static_cast<GeometryFault>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr GeometryFault operator&(GeometryFault a, GeometryFault b) {
    return static_cast<GeometryFault>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr GeometryFault& operator|=(GeometryFault& a, GeometryFault b) { return a = a | b; }
constexpr bool Has(GeometryFault set, GeometryFault fault) { return (set & fault) != GeometryFault::None; }

// The faults of a world scale.
GeometryFault ScaleFaults(const glm::vec3& worldScale);

// The faults of a curve's shape, and the tightest radius of curvature found on it
// (infinite for a straight curve). The curve is walked in small steps.
struct ShapeCheck {
    GeometryFault faults = GeometryFault::None;
    float tightestRadius;
};
ShapeCheck CheckShape(const TrackCurve& curve);

// "too tight (radius 3.2, below 8); kinked at a joint", for a log line.
std::string Describe(GeometryFault faults, float tightestRadius);

}  // namespace Velocor::Track

#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

namespace Velocor::Track {

class TrackCurve;

// The tightest bend, in world units of radius, a cart rides at speed without the track
// holding it against the bend rather than the wheels following it. Provisional: the
// value ordinary track is laid with, until the cart's measured envelope replaces it.
inline constexpr float kMinimumTrackRadius = 8.0f;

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

#pragma once

#include <cstdint>

namespace Velocor::Track {

// Orientation model of a track curve. Stored values other than these read as Hermite.
enum class CurveType : std::int32_t {
    // Look along the curve with the piece's +Y as up, then roll linearly to the end roll.
    Hermite = 2,
    // Frames carried along the samples, end roll error spread by distance; copes with
    // loops and vertical climbs.
    HermiteV2 = 3,
};

}  // namespace Velocor::Track

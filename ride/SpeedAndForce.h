#pragma once

#include <cstdint>

namespace Velocor::Track {

// Which direction of travel a drive or a brake acts in.
enum class ActDirection : std::int32_t {
    Both = 0,
    Forward = 1,
    Backward = 2,
};

// A drive or a brake of a track piece: the cart reads it every physics step. Pieces
// may share one object (a station hands its own to the piece it runs).
struct SpeedAndForce {
    float targetSpeed = 10.0f;  // units per second along the track
    float maxForce = 0.0f;      // 0 switches it off
    ActDirection direction = ActDirection::Both;

    // 0 when it does not act at this speed along the piece; otherwise the sign of the
    // direction it acts in (1 forwards, -1 backwards). A standing cart counts as
    // moving forwards.
    std::int32_t IsActive(float forwardSpeed) const;
};

}  // namespace Velocor::Track

#pragma once

#include <cstdint>

namespace engine {
class Object;
}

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
    // moving forwards. Settings that are not Usable never act, however they were written.
    std::int32_t IsActive(float forwardSpeed) const;

    // A finite target speed and a finite maximum force of 0 or more.
    bool Usable() const;
    // Puts back the fallback's value for each value that is not usable, with a warning
    // about `context`; for settings the level designer wrote. False when it had to.
    bool MakeUsable(const SpeedAndForce& fallback, const engine::Object* context);
};

}  // namespace Velocor::Track

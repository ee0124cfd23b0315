#pragma once

#include "engine/platform/DateTime.h"

namespace engine {

// The date and time the game reads. In real time (the default) it follows the device's
// clock. Set to a given local date-time, it stops following the device and moves only
// as the game's frames pass: the main loop calls Advance() with each frame's unscaled
// duration, so scripted play and tests see the same times on every run.
class Clock {
public:
    static DateTime now();     // Local kind
    static DateTime utcNow();  // Utc kind

    // From now on the clock shows `localTime` (an Unspecified value counts as local) and
    // moves with Advance().
    static void SetLocal(const DateTime& localTime);
    // Back to the device's clock, without any Jump().
    static void UseRealTime();
    static bool isSimulated();

    // A frame of `seconds` has passed; moves only a clock that was set.
    static void Advance(double seconds);
    // Moves the clock by `seconds` (negative: back) in either mode.
    static void Jump(double seconds);
};

}  // namespace engine

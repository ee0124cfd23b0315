#pragma once

#include <optional>

#include "engine/platform/DateTime.h"

// The free cash countdown as the settings store keeps it while the pop-up is closed:
// "RewardTimer", the seconds left, counted at the moment held in "LastGameTime" (the
// local date-time in the 64-bit binary date form, written as signed decimal text).
// A stamped moment that cannot be read is refused with a warning naming the key and the
// text. (The store itself keeps only finite floats, so the seconds left are a number.)
namespace freecashstamp {

// Whether a countdown was ever stored (the pop-up has been opened before).
bool HasSecondsLeft();

// Stamps the countdown: `secondsLeft` as counted now.
void Write(double secondsLeft);
// Stores the seconds left alone, or the moment alone (now).
void WriteSecondsLeft(double secondsLeft);
void WriteMoment();

// The stamped moment; empty when there is none or it cannot be read (not a whole number,
// or no date of years 1 to 9999).
std::optional<engine::DateTime> ReadMoment();
// The stamped seconds left; 0 when none are stamped.
double ReadSecondsLeft();

}  // namespace freecashstamp

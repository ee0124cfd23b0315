/*
 * Keeps the switches, totals and control scheme under one Prefs key each, with cash and score
 * changed by reading the total, adding to it within the int range and writing it back.
 */
#include "progress/Constants.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/platform/Prefs.h"

using engine::Prefs;

namespace {

// Cash and score are 32-bit in the store; a sum past the top stays at the top instead
// of wrapping round to a negative balance.
int saturatingSum(int total, std::int64_t change) {
    // The sum is made in 64 bits, so 2147483647 plus 1 reaches the clamp as it is and comes out as
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(total + change, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

bool Constants::isSoundOn() { return Prefs::GetInt("sound") == 0; }
bool Constants::isMusicOn() { return Prefs::GetInt("music") == 0; }
void Constants::setMusic(int val) { Prefs::SetInt("music", val); }
void Constants::setSound(int val) { Prefs::SetInt("sound", val); }

int Constants::GetTotalCash() { return Prefs::GetInt("TotalCash"); }
void Constants::SetTotalCash(int newVal) { Prefs::SetInt("TotalCash", saturatingSum(GetTotalCash(), newVal)); }
void Constants::ConsumeTotalCash(int consumeCash) {
    // Widened before the minus sign, because the lowest int has no positive counterpart. Spending
    // 80 from 50 gives -30, stored as 0.
    Prefs::SetInt("TotalCash", std::max(0, saturatingSum(GetTotalCash(), -std::int64_t{consumeCash})));
}

int Constants::GetTotalScore() { return Prefs::GetInt("TotalScore"); }
void Constants::SetTotalScore(int newVal) { Prefs::SetInt("TotalScore", saturatingSum(GetTotalScore(), newVal)); }

std::string Constants::GetVehicleControl() { return Prefs::GetString("VehicleControl", "tilt"); }
void Constants::SetVehicleControl(std::string newVal) { Prefs::SetString("VehicleControl", newVal); }

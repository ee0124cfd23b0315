/*
 * Keeps the countdown as two separate store entries, the seconds left and the moment they were
 * counted at, which mean something only as a pair. Write refreshes both together, while the single
 * writers change one and leave the other as it was.
 */
#include "services/FreeCashPanelStamp.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"

namespace freecashstamp {
namespace {

constexpr const char* kSecondsLeftKey = "RewardTimer";
constexpr const char* kMomentKey = "LastGameTime";

// The whole text has to be one number: an empty text, "12x", a leading blank or plus sign, and a
// value beyond 64 bits all give nullopt.
std::optional<std::int64_t> ParseWholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, fault] = std::from_chars(text.data(), last, value);
    if (fault != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

bool HasSecondsLeft() { return engine::Prefs::HasKey(kSecondsLeftKey); }

void Write(double secondsLeft) {
    WriteMoment();
    WriteSecondsLeft(secondsLeft);
}

void WriteSecondsLeft(double secondsLeft) {
    // The float rounds long countdowns slightly: near a week, 604800 s, neighbouring values lie
    // 1/16 s apart.
    engine::Prefs::SetFloat(kSecondsLeftKey, static_cast<float>(secondsLeft));
}

void WriteMoment() { engine::Prefs::SetString(kMomentKey, std::to_string(engine::Clock::now().ToBinary())); }

std::optional<engine::DateTime> ReadMoment() {
    if (!engine::Prefs::HasKey(kMomentKey)) return std::nullopt;
    const std::string text = engine::Prefs::GetString(kMomentKey);
    const std::optional<std::int64_t> binary = ParseWholeNumber(text);
    std::optional<engine::DateTime> moment = binary ? engine::DateTime::FromBinary(*binary) : std::nullopt;
    if (!moment)
        engine::Log::Warning(std::string("The free cash stamp \"") + kMomentKey + "\" = \"" + text +
                             "\" names no date; the countdown is counted from now");
    return moment;
}

double ReadSecondsLeft() { return engine::Prefs::GetFloat(kSecondsLeftKey); }

}  // namespace freecashstamp

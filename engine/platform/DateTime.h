#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whether a date-time names a moment in universal time, a wall-clock reading of the
// device's time zone, or neither.
enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

// A calendar date and time of day, counted in 100-nanosecond ticks since midnight of
// 1 January of year 1 (proleptic Gregorian calendar), read in the frame its kind names:
// a Local value holds the wall-clock reading, a Utc value universal time. Valid ticks
// run from 0 to kMaxTicks (the last tick of year 9999).
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
    static constexpr std::int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;  // 1970-01-01T00:00:00

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    // Empty when the parts name no calendar date-time (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             DateTimeKind kind);

    std::int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }

    int year() const;
    int month() const;   // 1..12
    int day() const;     // 1..31
    int hour() const;    // 0..23
    int minute() const;  // 0..59
    int second() const;  // 0..59

    // The same kind, moved by that many seconds on its own clock face (whole ticks).
    DateTime AddSeconds(double seconds) const;

    // Seconds of real time from `earlier` to this moment. Local values are compared as
    // the moments they name, so a daylight-saving change in between neither adds nor
    // removes an hour. Unspecified values are taken as they stand.
    double SecondsSince(const DateTime& earlier) const;

    // Conversions through the device's time zone (the TZ rules in force for that moment).
    // An Unspecified value is taken to be in the frame it is converted from.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The standard 64-bit binary date form: ticks in bits 0-61, the kind in bits 62-63
    // (Local sets bit 63, Utc bit 62, Unspecified neither). A Local value stores its
    // moment in universal time (wall clock minus the local offset) and is read back by
    // adding the offset in force then, so it survives a change of time zone as the same
    // moment. A Local value is therefore negative when written as a signed number.
    std::int64_t ToBinary() const;
    // Empty when the ticks lie outside the valid range.
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    // "2026-12-23T08:00:00": whole seconds, no zone designator; the kind is the caller's.
    std::string ToIsoString() const;
    static std::optional<DateTime> ParseIso(std::string_view text, DateTimeKind kind = DateTimeKind::Local);

    // Order and equality by ticks alone, whatever the kinds.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine

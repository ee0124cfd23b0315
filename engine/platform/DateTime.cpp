#include "engine/platform/DateTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

using namespace std::chrono;

constexpr sys_days kYearOne = year{1} / January / 1;

constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kTicksMask = kUtcBit - 1;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks); }

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

year_month_day CivilDate(std::int64_t ticks) {
    return year_month_day{kYearOne + days{ticks / DateTime::kTicksPerDay}};
}

std::int64_t TimeOfDaySeconds(std::int64_t ticks) {
    return (ticks % DateTime::kTicksPerDay) / DateTime::kTicksPerSecond;
}

// The device's offset from universal time (local minus UTC) at a moment given in UTC
// ticks, as the C library's time zone rules (TZ) say.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond));
    std::tm parts{};
    if (!localtime_r(&seconds, &parts)) return 0;
    return static_cast<std::int64_t>(parts.tm_gmtoff) * DateTime::kTicksPerSecond;
}

// UTC ticks of a wall-clock reading. The offset is looked up twice: first at the reading
// taken as UTC, then at the moment that guess gives, which settles every reading except
// those inside a daylight-saving gap or overlap (they take the offset after the change).
// May leave the valid range near its ends; callers clamp or wrap as they need.
std::int64_t LocalToUtcTicks(std::int64_t localTicks) {
    const std::int64_t guess = LocalOffsetAtUtc(localTicks);
    return localTicks - LocalOffsetAtUtc(localTicks - guess);
}

bool ParseDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    const char* first = text.data() + at;
    const char* last = first + count;
    if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) return false;
    return std::from_chars(first, last, value).ptr == last;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int yearNumber, int monthNumber, int dayNumber, int hour, int minute,
                                            int second, DateTimeKind kind) {
    if (yearNumber < 1 || yearNumber > 9999) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    // Member functions hide the calendar's year, month and day here, hence the full names.
    const year_month_day date{std::chrono::year{yearNumber}, std::chrono::month{static_cast<unsigned>(monthNumber)},
                              std::chrono::day{static_cast<unsigned>(dayNumber)}};
    if (monthNumber < 1 || dayNumber < 1 || !date.ok()) return std::nullopt;
    const std::int64_t dayCount = (sys_days{date} - kYearOne).count();
    const std::int64_t secondOfDay = hour * 3600 + minute * 60 + second;
    return DateTime(dayCount * kTicksPerDay + secondOfDay * kTicksPerSecond, kind);
}

int DateTime::year() const { return static_cast<int>(CivilDate(ticks_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day())); }
int DateTime::hour() const { return static_cast<int>(TimeOfDaySeconds(ticks_) / 3600); }
int DateTime::minute() const { return static_cast<int>(TimeOfDaySeconds(ticks_) / 60 % 60); }
int DateTime::second() const { return static_cast<int>(TimeOfDaySeconds(ticks_) % 60); }

DateTime DateTime::AddSeconds(double seconds) const {
    const auto delta = static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
    return DateTime(ClampTicks(ticks_ + delta), kind_);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    const auto moment = [](const DateTime& t) {
        return t.kind_ == DateTimeKind::Local ? LocalToUtcTicks(t.ticks_) : t.ticks_;
    };
    return static_cast<double>(moment(*this) - moment(earlier)) / static_cast<double>(kTicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(LocalToUtcTicks(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(ticks_ + LocalOffsetAtUtc(ticks_)), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Local: {
            // Near 1 January of year 1 east of Greenwich the moment precedes tick 0; it is
            // kept modulo 2^62, and FromBinary recognises it by its closeness to the ceiling.
            std::int64_t utc = LocalToUtcTicks(ticks_);
            if (utc < 0) utc += kTicksCeiling;
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalBit);
        }
        case DateTimeKind::Utc: return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kUtcBit);
        case DateTimeKind::Unspecified: break;
    }
    return ticks_;
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // Both kind bits set is the form's mark for a local time inside a repeated
    // daylight-saving hour; the stored moment settles which one, so it reads as Local.
    if (bits & kLocalBit) {
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        ticks += LocalOffsetAtUtc(ticks);
        if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, (bits & kUtcBit) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToIsoString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                  second());
    return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text, DateTimeKind kind) {
    // Fixed layout: YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int parts[6];
    constexpr std::size_t at[6] = {0, 5, 8, 11, 14, 17};
    constexpr std::size_t width[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i)
        if (!ParseDigits(text, at[i], width[i], parts[i])) return std::nullopt;
    return FromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], kind);
}

}  // namespace engine

/*
 * Checks DateTime's tick arithmetic, its calendar and ISO text conversions, and the 64-bit binary
 * form that carries the kind along with the ticks. Values are built from parts or parsed from
 * text, converted, and compared with known ticks or text. Conversions between local and universal
 * time depend on the process's time zone, so the tests that make them hold a ScopedTimeZone while
 * they run.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/engine/platform/ScopedTimeZone.h"

namespace engine {
namespace {

using testing_support::berlinTimeZone;
using testing_support::ScopedTimeZone;

// The binary form keeps the kind in the two top bits, above the ticks; with neither bit set the
// kind is Unspecified.
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;

DateTime at(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind) {
    return DateTime::FromParts(y, mo, d, h, mi, s, kind).value();
}

// Tick counts worked out independently: the Unix time from `date -u +%s`, plus the
// 621355968000000000 ticks between year 1 and 1970, in steps of 10^7 per second.
TEST(DateTime, CountsTicksFromTheFirstOfJanuaryOfYearOne) {
    EXPECT_EQ(at(1, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks(), 0);
    EXPECT_EQ(at(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks(), 621355968000000000);
    EXPECT_EQ(at(2026, 12, 23, 7, 0, 0, DateTimeKind::Utc).ticks(), 639336060000000000);
    // kMaxTicks is the last tick of the year 9999. The parts name the start of that year's last
    // second, which is 10^7 - 1 ticks earlier.
    EXPECT_EQ(at(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc).ticks(), DateTime::kMaxTicks - 9'999'999);
}

TEST(DateTime, ReadsItsCalendarPartsBack) {
    const DateTime leapDay = at(2028, 2, 29, 23, 59, 58, DateTimeKind::Local);
    EXPECT_EQ(leapDay.year(), 2028);
    EXPECT_EQ(leapDay.month(), 2);
    EXPECT_EQ(leapDay.day(), 29);
    EXPECT_EQ(leapDay.hour(), 23);
    EXPECT_EQ(leapDay.minute(), 59);
    EXPECT_EQ(leapDay.second(), 58);
    // 2028 is a leap year, so two seconds after 23:59:58 on 29 February carry through minute,
    // hour, day and month into 1 March.
    const DateTime next = leapDay.AddSeconds(2.0);
    EXPECT_EQ(next.ToIsoString(), "2028-03-01T00:00:00");
    EXPECT_EQ(next.kind(), DateTimeKind::Local);
}

TEST(DateTime, RejectsPartsThatNameNoDateTime) {
    EXPECT_FALSE(DateTime::FromParts(2026, 2, 29, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(DateTime::FromParts(2026, 13, 1, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(DateTime::FromParts(2026, 0, 1, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(DateTime::FromParts(2026, 4, 31, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 24, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1, 0, 0, 0, DateTimeKind::Local));
}

TEST(DateTime, IsoTextRoundTrips) {
    const std::optional<DateTime> parsed = DateTime::ParseIso("2026-12-23T08:00:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->kind(), DateTimeKind::Local);
    EXPECT_EQ(*parsed, at(2026, 12, 23, 8, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(parsed->ToIsoString(), "2026-12-23T08:00:00");
    EXPECT_EQ(at(7, 3, 9, 1, 2, 3, DateTimeKind::Utc).ToIsoString(), "0007-03-09T01:02:03");
}

class MalformedIso : public testing::TestWithParam<const char*> {};

TEST_P(MalformedIso, IsRejected) { EXPECT_FALSE(DateTime::ParseIso(GetParam())) << GetParam(); }

// The texts with "+026" and ":-1" have the right length and separators, so only a check that each
// position holds a digit turns them down; a number parser that accepts signs would let them
// through.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedIso,
                         testing::Values("", "2026-12-23 08:00:00", "2026-12-23T08:00", "2026-12-23T08:00:00Z",
                                         "2026-13-01T00:00:00", "2026-02-29T00:00:00", "2026-12-23T24:00:00",
                                         "+026-12-23T08:00:00", "2026-1a-23T08:00:00", "2026-12-23T08:00:-1"));

struct LocalCase {
    const char* local;
    const char* utc;  // the same moment in universal time
};

class LocalTimeInBerlin : public testing::TestWithParam<LocalCase> {
protected:
    ScopedTimeZone zone{berlinTimeZone()};
};

TEST_P(LocalTimeInBerlin, StoresItsUniversalMomentWithTheLocalBit) {
    const DateTime local = DateTime::ParseIso(GetParam().local, DateTimeKind::Local).value();
    const DateTime utc = DateTime::ParseIso(GetParam().utc, DateTimeKind::Utc).value();

    const auto binary = static_cast<std::uint64_t>(local.ToBinary());
    // A local value is stored as its universal moment, not its wall-clock ticks: 08:00 in December
    // goes in as the ticks of 07:00 with bit 63 set. That is the sign bit, so the signed form is
    // negative.
    EXPECT_EQ(binary, static_cast<std::uint64_t>(utc.ticks()) | kLocalBit);
    EXPECT_LT(local.ToBinary(), 0);

    const std::optional<DateTime> back = DateTime::FromBinary(local.ToBinary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind(), DateTimeKind::Local);
    EXPECT_EQ(back->ToIsoString(), GetParam().local);

    EXPECT_EQ(local.ToUniversalTime().ToIsoString(), GetParam().utc);
    EXPECT_EQ(utc.ToLocalTime().ToIsoString(), GetParam().local);
}

// Berlin is one hour ahead in winter and two in summer. The two March cases are one second apart
// in universal time, on either side of the skipped hour from 02:00 to 03:00. The October case lies
// after the repeated hour, in which one local time would name two moments.
INSTANTIATE_TEST_SUITE_P(Seasons, LocalTimeInBerlin,
                         testing::Values(LocalCase{"2026-12-23T08:00:00", "2026-12-23T07:00:00"},
                                         LocalCase{"2026-07-01T12:00:00", "2026-07-01T10:00:00"},
                                         LocalCase{"2026-03-29T01:59:59", "2026-03-29T00:59:59"},
                                         LocalCase{"2026-03-29T03:00:00", "2026-03-29T01:00:00"},
                                         LocalCase{"2026-10-25T04:00:00", "2026-10-25T03:00:00"}));

TEST(DateTime, UniversalAndUnspecifiedKeepTheirTicksUnderTheirBits) {
    const DateTime utc = at(2026, 12, 23, 7, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(static_cast<std::uint64_t>(utc.ToBinary()), static_cast<std::uint64_t>(utc.ticks()) | kUtcBit);
    const DateTime plain = at(2026, 12, 23, 7, 0, 0, DateTimeKind::Unspecified);
    EXPECT_EQ(plain.ToBinary(), plain.ticks());
    for (const DateTime& value : {utc, plain}) {
        const std::optional<DateTime> back = DateTime::FromBinary(value.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ticks(), value.ticks());
        EXPECT_EQ(back->kind(), value.kind());
    }
}

TEST(DateTime, ALocalStampReadsAsTheSameMomentInAnotherZone) {
    std::int64_t binary;
    {
        // The stamp is made under Berlin time and this zone ends with the block, so the reading
        // below happens under UTC alone. The stored moment is 07:00 universal, which is what a
        // local reading shows there.
        ScopedTimeZone zone(berlinTimeZone());
        binary = at(2026, 12, 23, 8, 0, 0, DateTimeKind::Local).ToBinary();
    }
    ScopedTimeZone zone("UTC0");
    EXPECT_EQ(DateTime::FromBinary(binary)->ToIsoString(), "2026-12-23T07:00:00");
}

TEST(DateTime, ALocalTimeBeforeTickZeroInUniversalTimeRoundTrips) {
    ScopedTimeZone zone(berlinTimeZone());
    // Berlin is ahead of universal time, so five seconds into year 1 its universal moment lies
    // before tick zero. The binary form has to carry a negative tick count without losing the
    // kind.
    const DateTime earliest = at(1, 1, 1, 0, 0, 5, DateTimeKind::Local);
    const std::optional<DateTime> back = DateTime::FromBinary(earliest.ToBinary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticks(), earliest.ticks());
    EXPECT_EQ(back->kind(), DateTimeKind::Local);
}

TEST(DateTime, BinaryFormsOutsideTheCalendarAreRejected) {
    // One tick past the year 9999 without a kind bit, then a universal value with all 62 tick bits
    // set: both fit in 64 bits but name no date.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1));
    EXPECT_FALSE(DateTime::FromBinary(static_cast<std::int64_t>(kUtcBit | (kUtcBit - 1))));
}

TEST(DateTime, ElapsedTimeAcrossADaylightSavingChangeIsRealTime) {
    ScopedTimeZone zone(berlinTimeZone());
    const DateTime beforeChange = at(2026, 3, 29, 1, 0, 0, DateTimeKind::Local);
    const DateTime afterChange = at(2026, 3, 29, 4, 0, 0, DateTimeKind::Local);
    // The wall clock shows three hours from 01:00 to 04:00, but the hour from 02:00 to 03:00 did
    // not exist that day.
    EXPECT_DOUBLE_EQ(afterChange.SecondsSince(beforeChange), 2 * 3600.0);
    EXPECT_DOUBLE_EQ(beforeChange.SecondsSince(afterChange), -2 * 3600.0);
}

}  // namespace
}  // namespace engine

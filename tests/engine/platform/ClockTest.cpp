/*
 * Checks the static Clock against Berlin time, both simulated and real. A test sets a local start
 * time or switches to real time, moves the clock with Advance for frames or Jump for leaps, and
 * reads it back through now and utcNow. The clock is shared by the whole process, so the fixture
 * puts it back to real time after each test.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "tests/engine/platform/ScopedTimeZone.h"

namespace engine {
namespace {

using testing_support::berlinTimeZone;
using testing_support::ScopedTimeZone;

class ClockInBerlin : public testing::Test {
protected:
    void TearDown() override { Clock::UseRealTime(); }

    static void setTo(const char* localIso) { Clock::SetLocal(DateTime::ParseIso(localIso).value()); }

    ScopedTimeZone zone{berlinTimeZone()};
};

TEST_F(ClockInBerlin, ShowsTheSetLocalTimeAndItsUniversalMoment) {
    setTo("2026-12-23T08:00:00");
    EXPECT_TRUE(Clock::isSimulated());
    EXPECT_EQ(Clock::now().ToIsoString(), "2026-12-23T08:00:00");
    EXPECT_EQ(Clock::now().kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::utcNow().ToIsoString(), "2026-12-23T07:00:00");
    EXPECT_EQ(Clock::utcNow().kind(), DateTimeKind::Utc);
}

TEST_F(ClockInBerlin, AdvancesWithFramesWithoutDrift) {
    setTo("2026-12-23T08:00:00");
    // A tick is 100 ns, so a frame of 1/60 s is 166666.67 ticks. Dropping the fraction in each of
    // the 216000 frames would lose 144000 ticks, or 14.4 ms, far beyond the 10 ticks allowed
    // below.
    for (int frame = 0; frame < 60 * 3600; ++frame) Clock::Advance(1.0 / 60.0);
    // An hour of 1/60 s frames lands within a microsecond of the hour.
    EXPECT_NEAR(static_cast<double>(Clock::now().ticks() - DateTime::ParseIso("2026-12-23T09:00:00")->ticks()), 0.0,
                10.0);
}

TEST_F(ClockInBerlin, JumpsBothWays) {
    setTo("2026-12-23T08:00:00");
    Clock::Jump(3600);
    EXPECT_EQ(Clock::now().ToIsoString(), "2026-12-23T09:00:00");
    Clock::Jump(-86400);
    EXPECT_EQ(Clock::now().ToIsoString(), "2026-12-22T09:00:00");
}

TEST_F(ClockInBerlin, FollowsTheWallClockAcrossTheSpringChange) {
    setTo("2026-03-29T01:59:00");
    // The first 60 s reach 02:00, where the wall clock skips to 03:00; the other 60 s lead to
    // 03:01.
    Clock::Advance(120.0);
    EXPECT_EQ(Clock::now().ToIsoString(), "2026-03-29T03:01:00");
}

TEST_F(ClockInBerlin, RealTimeFollowsTheDeviceAndIgnoresFrames) {
    Clock::UseRealTime();
    EXPECT_FALSE(Clock::isSimulated());
    const auto deviceSeconds = [] {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    };
    const DateTime epoch(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
    Clock::Advance(3600.0);
    EXPECT_NEAR(Clock::utcNow().SecondsSince(epoch), deviceSeconds(), 5.0);
    Clock::Jump(3600.0);
    EXPECT_NEAR(Clock::utcNow().SecondsSince(epoch), deviceSeconds() + 3600.0, 5.0);
}

}  // namespace
}  // namespace engine

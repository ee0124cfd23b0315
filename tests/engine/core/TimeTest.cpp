/*
 * Checks how frame times turn into game time, unscaled time and physics steps, and that bad
 * numbers leave the clocks usable. The first tests run frames of known length and compare the
 * totals. The parameterised one feeds a single value from a table, looks at the log, then runs one
 * 0.1 s frame and counts its physics steps. The expected counts rest on the fixed step of 0.02 s
 * that applies until a case changes it.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

class TimeTest : public testsupport::EngineFixture {};

TEST_F(TimeTest, FixedStepsFollowGameTime) {
    // Keeps the delta read inside the latest physics step. There deltaTime() gives the fixed 0.02
    // s, although the frames around it last 1/60 s.
    struct Counter : engine::Component {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            seenDelta = engine::Time::deltaTime();
        }
    };
    auto& counter = engine::GameObject::Create("c").AddComponent<Counter>();
    frames(60);  // one second of 1/60 s frames
    // One second holds 1 / 0.02 = 50 steps, spread over 60 frames, so some frames run no step at
    // all.
    EXPECT_EQ(counter.steps, 50);
    EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
    EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-5f);

    // At half speed the next 60 frames add 0.5 s of game time, which is 25 steps more and makes
    // 75. The unscaled clock still gains the whole second.
    engine::Time::setTimeScale(0.5f);
    frames(60);
    EXPECT_EQ(counter.steps, 75);
    EXPECT_NEAR(engine::Time::time(), 1.5f, 1e-5f);
    EXPECT_NEAR(engine::Time::unscaledTime(), 2.0f, 1e-5f);
}

TEST_F(TimeTest, LongFramesAreCappedForTheGameClock) {
    // The cap cuts the game clock alone: the unscaled clock takes the full 5 s.
    frames(1, 5.0f);
    EXPECT_NEAR(engine::Time::time(), engine::Time::kMaximumDeltaTime, 1e-6f);
    EXPECT_NEAR(engine::Time::unscaledTime(), 5.0f, 1e-6f);
}

// A bad number fed to the clocks is refused with a warning naming it, and the clocks
// keep running as before: game time never goes back or turns NaN, and the physics steps
// of a following 0.1 s frame are as many as the kept step and scale give.
struct ClockFault {
    // Becomes part of the gtest test name, so it has to be unique in the table and made of letters
    // and digits.
    const char* name;
    std::function<void(engine::Engine&)> feed;
    const char* warningMentions;  // nullptr: the value is sound and taken without a word
    // With the step of 0.02 s and scale 1 still in force this is 0.1 / 0.02 = 5, the number that
    // goes with a refused value.
    int stepsInATenthOfASecond;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class ClockFaultTest : public testsupport::EngineFixture, public testing::WithParamInterface<ClockFault> {};

TEST_P(ClockFaultTest, IsRefusedOrHonouredAndTheClocksRunOn) {
    const ClockFault& fault = GetParam();
    // Moves the clock off zero first, so that a jump backwards or a reset to zero would show.
    frames(5, 0.02f);
    const float timeBefore = engine::Time::time();
    // Empties the log so that the checks below see just what the fed value caused; the sound cases
    // expect no entry at all.
    engine::Log::Clear();

    fault.feed(engine);

    // Also fails if the time has become NaN, because a comparison with NaN is false.
    EXPECT_GE(engine::Time::time(), timeBefore);
    if (fault.warningMentions) {
        EXPECT_THAT(engine::Log::entries(),
                    testing::Contains(testing::AllOf(
                        testing::Field(&engine::LogEntry::level, engine::LogLevel::Warning),
                        testing::Field(&engine::LogEntry::message, testing::HasSubstr(fault.warningMentions)))));
    } else {
        EXPECT_THAT(engine::Log::entries(), testing::IsEmpty());
    }

    // Both baselines are taken after the feed, since some cases run a frame of their own and its
    // steps must not be counted here.
    const std::uint64_t stepsBefore = engine::Time::physicsStepCount();
    const float timeAfterFault = engine::Time::time();
    engine.RunFrame(0.1f);
    EXPECT_EQ(engine::Time::physicsStepCount() - stepsBefore, static_cast<std::uint64_t>(fault.stepsInATenthOfASecond));
    EXPECT_TRUE(std::isfinite(engine::Time::time()));
    EXPECT_GE(engine::Time::time(), timeAfterFault);
}

// Refused values expect a warning and 5 steps, sound ones expect silence and the count that
// follows from them. The shortest fixed step gives 1000 steps in 0.1 s, which puts that limit at
// 0.0001 s, and a scale of 0 gives none. A changed default step, minimum or maximum delta means
// new counts here.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockFaultTest,
    testing::Values(
        ClockFault{"NaNFrame", [](engine::Engine& e) { e.RunFrame(kNaN); }, "frame time", 5},
        ClockFault{"NegativeFrame", [](engine::Engine& e) { e.RunFrame(-1.0f); }, "frame time", 5},
        ClockFault{"InfiniteFrame", [](engine::Engine& e) { e.RunFrame(kInfinity); }, "frame time", 5},
        ClockFault{"ZeroFrame", [](engine::Engine& e) { e.RunFrame(0.0f); }, nullptr, 5},
        ClockFault{"NaNFixedStep", [](engine::Engine&) { engine::Time::setFixedDeltaTime(kNaN); }, "fixed time step", 5},
        ClockFault{"ZeroFixedStep", [](engine::Engine&) { engine::Time::setFixedDeltaTime(0.0f); }, "fixed time step", 5},
        ClockFault{"NegativeFixedStep", [](engine::Engine&) { engine::Time::setFixedDeltaTime(-0.02f); },
                   "fixed time step", 5},
        ClockFault{"InfiniteFixedStep", [](engine::Engine&) { engine::Time::setFixedDeltaTime(kInfinity); },
                   "fixed time step", 5},
        ClockFault{"JustBelowTheShortestFixedStep",
                   [](engine::Engine&) {
                       // Gives the nearest float below the minimum, so together with the next case
                       // it pins the limit exactly: the minimum itself is accepted, the value just
                       // under it is not.
                       engine::Time::setFixedDeltaTime(std::nextafter(engine::Time::kMinimumFixedDeltaTime, 0.0f));
                   },
                   "fixed time step", 5},
        ClockFault{"ShortestFixedStep",
                   [](engine::Engine&) { engine::Time::setFixedDeltaTime(engine::Time::kMinimumFixedDeltaTime); },
                   nullptr, 1000},
        ClockFault{"NaNTimeScale", [](engine::Engine&) { engine::Time::setTimeScale(kNaN); }, "time scale", 5},
        ClockFault{"NegativeTimeScale", [](engine::Engine&) { engine::Time::setTimeScale(-1.0f); }, "time scale", 5},
        ClockFault{"InfiniteTimeScale", [](engine::Engine&) { engine::Time::setTimeScale(kInfinity); }, "time scale",
                   5},
        ClockFault{"FrozenTimeScale", [](engine::Engine&) { engine::Time::setTimeScale(0.0f); }, nullptr, 0},
        // A fast-forward still honours no more than the longest frame: 1/3 s holds 16 steps.
        ClockFault{"HugeTimeScale", [](engine::Engine&) { engine::Time::setTimeScale(1000.0f); }, nullptr, 16}),
    [](const testing::TestParamInfo<ClockFault>& info) { return std::string(info.param.name); });

}  // namespace

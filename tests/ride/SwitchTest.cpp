/*
 * Tests a switch that moves one side of a track piece to one of several position pieces. A call to
 * Switch only picks the target, frees the positions and remembers where the moving side is; the
 * physics steps that follow carry it over, snap it into place and link both pieces. Tests
 * therefore call Switch, check the pending state, advance the clock and check again. The fixture
 * builds everything in its constructor and runs one frame, so the components have started before a
 * test touches them.
 */
#include "ride/TrackSwitcher.h"

#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "ride/TouchSwitch.h"
#include "ride/Track.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/support/EngineFixture.h"

namespace Velocor::Track {
namespace {

using engine::GameObject;
using engine::math::Euler;
using testing_support::SameRotation;
using testing_support::VecNear;

// A switched piece from the origin along +Z, and three position pieces fanned out
// beyond its end, each turned a little further to the right.
class TrackSwitcherTest : public testsupport::EngineFixture {
protected:
    static constexpr float kStep = 0.25f;  // exact in binary, so clock times land on whole seconds

    TrackSwitcherTest() {
        // Physics step and frame get the same length, so each frame the tests run carries one
        // physics step.
        engine::Time::setFixedDeltaTime(kStep);
        GameObject& object = GameObject::Create("switched");
        switched = &object.AddComponent<Track>();
        switcher = &object.AddComponent<TrackSwitcher>();
        for (int i = 0; i < 3; ++i) {
            GameObject& position = GameObject::Create("position " + std::to_string(i));
            // The positions start at x = 0, 4 and 8, turned by 0, 30 and 60 degrees, so each
            // target differs in both place and direction.
            position.transform().setPositionAndRotation({4.0f * i, 0, 5}, Euler({0, 30.0f * i, 0}));
            switcher->positions.emplace_back(&position.AddComponent<Track>());
        }
        // Links both ways: the piece's next is position 0, and position 0's previous is the piece.
        switched->ConnectTo(*switcher->positions[0]);
        frames(1, kStep);
    }

    // Stops at the first clock time not below the target, which is exact for multiples of the step
    // and otherwise less than one step late.
    void RunUntil(float seconds) {
        while (engine::Time::time() < seconds) frames(1, kStep);
    }

    Track& Position(int i) const { return *switcher->positions[i]; }

    Track* switched = nullptr;
    TrackSwitcher* switcher = nullptr;
};

struct NextPositionCase {
    int positions;
    int desired;
    int expected;
};

class SwitchToNextPosition : public TrackSwitcherTest, public testing::WithParamInterface<NextPositionCase> {};

TEST_P(SwitchToNextPosition, WrapsRoundToTheFirst) {
    const NextPositionCase c = GetParam();
    // Only ever shortens the list of three; growing it would add entries without a track.
    switcher->positions.resize(c.positions);
    switcher->desiredPosition = c.desired;
    switcher->Switch();
    EXPECT_EQ(switcher->desiredPosition, c.expected);
    EXPECT_TRUE(switcher->switching);
}

// From 2 of 3 the next would be 3, which wraps to 0. With a single position the next is the same
// one, yet a movement still starts.
INSTANTIATE_TEST_SUITE_P(Positions, SwitchToNextPosition,
                         testing::Values(NextPositionCase{3, 2, 0}, NextPositionCase{3, 0, 1}, NextPositionCase{1, 0, 0}));

TEST_F(TrackSwitcherTest, StartingAMovementFreesThePositionsButKeepsThePiecesOwnLink) {
    switcher->Switch(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Position(i).PrevTrack(), nullptr) << i;
    // The piece's own forward link stays until it arrives, so the two directions disagree during a
    // movement. Code that follows links meanwhile must expect that.
    EXPECT_EQ(switched->NextTrack(), &Position(0));
    // Where the end stood at the start of the movement; the blend to the target begins here.
    EXPECT_TRUE(VecNear(switcher->lastPosition.position, {0, 0, 5}));
}

TEST_F(TrackSwitcherTest, InstantSwitchSnapsAtTheNextPhysicsStep) {
    switcher->switchSpeed = 0.0f;
    switcher->Switch(2);
    // Even without a duration nothing moves inside the call; the physics step does the work.
    EXPECT_TRUE(switcher->switching);
    frames(1, kStep);
    EXPECT_FALSE(switcher->switching);
    EXPECT_TRUE(Track::IsAligned(switched->TrackAbsoluteEnd(), Position(2).TrackAbsoluteStart()));
    EXPECT_EQ(switched->NextTrack(), &Position(2));
    EXPECT_EQ(Position(2).PrevTrack(), switched);
}

TEST_F(TrackSwitcherTest, TimedSwitchIsHalfwayAtHalfTimeAndSnapsWhenTheTimeIsUp) {
    // Used as a duration in seconds, not a rate: a larger value makes the movement slower.
    switcher->switchSpeed = 2.0f;
    // A start well after 0 shows that progress is measured from the start time and not from the
    // clock alone.
    RunUntil(10.0f);
    switcher->Switch(1);
    EXPECT_FLOAT_EQ(switcher->switchStartTime, 10.0f);

    RunUntil(11.0f);
    const SimpleTransform halfway = switched->TrackAbsoluteEnd();
    // After one of two seconds the end is halfway from (0, 0, 5) to (4, 0, 5), and halfway from 0
    // to 30 degrees.
    EXPECT_TRUE(VecNear(halfway.position, {2, 0, 5}));
    EXPECT_TRUE(SameRotation(halfway.rotation, Euler({0, 15, 0})));

    // The last step before the end, 1.75 of 2 seconds in: seven eighths of the way, so neither
    // aligned nor linked yet.
    RunUntil(12.0f - kStep);
    EXPECT_TRUE(switcher->switching);
    EXPECT_EQ(Position(1).PrevTrack(), nullptr);
    EXPECT_FALSE(Track::IsAligned(switched->TrackAbsoluteEnd(), Position(1).TrackAbsoluteStart()));

    frames(1, kStep);
    EXPECT_FALSE(switcher->switching);
    EXPECT_TRUE(Track::IsAligned(switched->TrackAbsoluteEnd(), Position(1).TrackAbsoluteStart()));
    EXPECT_EQ(switched->NextTrack(), &Position(1));
    EXPECT_EQ(Position(1).PrevTrack(), switched);
}

class SwitchWithUnusableSpeed : public TrackSwitcherTest, public testing::WithParamInterface<float> {};

TEST_P(SwitchWithUnusableSpeed, IsRefusedAndSnapsAtTheNextPhysicsStep) {
    switcher->switchSpeed = GetParam();
    switcher->Switch(1);
    frames(1, kStep);
    EXPECT_FALSE(switcher->switching);
    // The refused value is replaced by 0, so the movement then runs as an instant one.
    EXPECT_EQ(switcher->switchSpeed, 0.0f);
    EXPECT_TRUE(Track::IsAligned(switched->TrackAbsoluteEnd(), Position(1).TrackAbsoluteStart()));
    EXPECT_EQ(Position(1).PrevTrack(), switched);
    int refusals = 0;
    for (const engine::LogEntry& entry : engine::Log::entries())
        refusals += entry.context == "switched" && entry.message.starts_with("Refused switchSpeed");
    // The replacement also keeps later steps from refusing the same value again.
    EXPECT_EQ(refusals, 1);
}

INSTANTIATE_TEST_SUITE_P(Durations, SwitchWithUnusableSpeed,
                         testing::Values(-2.0f, std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity()));

TEST_F(TrackSwitcherTest, ANewSwitchMidwayRestartsFromWhereTheEndIs) {
    switcher->switchSpeed = 2.0f;
    switcher->Switch(2);
    RunUntil(engine::Time::time() + 1.0f);
    const SimpleTransform midway = switched->TrackAbsoluteEnd();
    // Halfway to position 2 the end is near (4, 0, 5). The new movement has to start there;
    // starting from the old position would make the piece jump. It also gets its full two seconds.
    switcher->Switch(0);
    EXPECT_TRUE(VecNear(switcher->lastPosition.position, midway.position));
    RunUntil(engine::Time::time() + 2.0f);
    EXPECT_FALSE(switcher->switching);
    EXPECT_TRUE(Track::IsAligned(switched->TrackAbsoluteEnd(), Position(0).TrackAbsoluteStart()));
}

TEST_F(TrackSwitcherTest, StartSideSwitchMovesThePieceAndKeepsItsEnd) {
    // The switched piece now hangs off the positions' ends by its start.
    switcher->switchSide = TrackSwitcher::SwitchSide::SwitchStart;
    switcher->switchSpeed = 0.0f;
    switched->transform().setPosition({0, 0, 20});
    // Taken before the switch, because moving the start shifts the whole object: the end has to be
    // set anew to stay where it was.
    const SimpleTransform end = switched->TrackAbsoluteEnd();
    switcher->Switch(2);
    frames(1, kStep);
    EXPECT_TRUE(Track::IsAligned(switched->TrackAbsoluteStart(), Position(2).TrackAbsoluteEnd()));
    EXPECT_TRUE(VecNear(switched->TrackAbsoluteEnd().position, end.position));
    // The roles are reversed on this side: the position now comes before the piece, so its next
    // link is the one set.
    EXPECT_EQ(switched->PrevTrack(), &Position(2));
    EXPECT_EQ(Position(2).NextTrack(), switched);
}

TEST_F(TrackSwitcherTest, UnknownPositionIsRefusedWithAWarning) {
    // One below the first index and one past the last. The refusal must come before the positions
    // are freed, or position 0 would lose its link to the piece.
    for (int index : {-1, 3}) {
        engine::Log::Clear();
        switcher->Switch(index);
        EXPECT_FALSE(switcher->switching) << index;
        EXPECT_EQ(switcher->desiredPosition, 0) << index;
        EXPECT_EQ(Position(0).PrevTrack(), switched) << index;
        EXPECT_TRUE(engine::Log::Contains("The switch has no position " + std::to_string(index),
                                          engine::LogLevel::Warning));
    }
    switcher->positions.clear();
    // With an empty list there is no next position to wrap round to, so the call must end before
    // working one out.
    switcher->Switch();
    EXPECT_FALSE(switcher->switching);
}

TEST_F(TrackSwitcherTest, TouchSwitchMovesItsSwitchOnAndWarnsOnceWithoutOne) {
    TouchSwitch& touch = GameObject::Create("lever").AddComponent<TouchSwitch>();
    touch.switcher = switcher;
    // Called directly, so no mouse input or frame is needed; the press moves the switch from
    // position 0 to 1.
    touch.OnMouseDown();
    EXPECT_EQ(switcher->desiredPosition, 1);
    EXPECT_TRUE(switcher->switching);

    touch.switcher = nullptr;
    touch.OnMouseDown();
    // The second press is what shows that the warning is not repeated.
    touch.OnMouseDown();
    int warnings = 0;
    for (const engine::LogEntry& entry : engine::Log::entries())
        warnings += entry.message == "This touch switch operates no switch";
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace Velocor::Track

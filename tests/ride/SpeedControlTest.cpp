/*
 * Drives a speed control by selecting a level, moving a slider and stepping the engine, then reads
 * the target speeds on the track pieces, the remembered slider values and the cart's place. The
 * control acts when the selected level's slider differs from the value it remembered, so tests set
 * the level and slider first and step afterwards. The selected level is global state, which the
 * main fixture resets before and after each test. That fixture also lays the courses and the cart
 * before its first step, because a control that finds no cart disables itself.
 */
#include "ride/SpeedControl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "progress/SelectionValues.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

using engine::GameObject;
using testing_support::SameRotation;
using testing_support::VecNear;

// The end of a piece relative to its start: five units ahead and not turned, as the quaternion is
// given w first.
const SimpleTransform kFive({0, 0, 5}, {1, 0, 0, 0});

SimpleTransform At(const glm::vec3& position) { return SimpleTransform(position, {1, 0, 0, 0}); }

// Keeps addresses, so comparing two lists checks the very pieces and their order.
std::vector<Track*> Collect(TrackPieces pieces) {
    std::vector<Track*> out;
    for (Track& piece : pieces) out.push_back(&piece);
    return out;
}

// Nothing but what a test lays itself.
class SpeedControlBareSceneTest : public CartRig {
protected:
    void SetUp() override {}
};

TEST_F(SpeedControlBareSceneTest, GetPiecesYieldsALoopOnceAndAnOpenChainOnlyWhatFollows) {
    std::vector<Track*> loop = AddChain(At({0, 0, 0}), {kFive, kFive, kFive});
    // The link alone closes the loop: the last piece ends at z = 15 while the first starts at z =
    // 0. Iteration from the middle has to wrap round and stop before it yields the starting piece
    // again.
    loop[2]->SetNextTrack(loop[0]);
    EXPECT_EQ(Collect(SpeedControl::GetPieces(loop[1])), (std::vector<Track*>{loop[1], loop[2], loop[0]}));

    std::vector<Track*> open = AddChain(At({20, 0, 0}), {kFive, kFive, kFive});
    EXPECT_EQ(Collect(SpeedControl::GetPieces(open[1])), (std::vector<Track*>{open[1], open[2]}));

    Track& alone = AddPiece(At({40, 0, 0}), kFive);
    EXPECT_EQ(Collect(SpeedControl::GetPieces(&alone)), std::vector<Track*>{&alone});
    // A piece linked to itself is the smallest loop and must still come out just once.
    alone.SetNextTrack(&alone);
    EXPECT_EQ(Collect(SpeedControl::GetPieces(&alone)), std::vector<Track*>{&alone});
}

// Ten courses side by side, each a chain of pieces with its own slider (0 to 20); the
// cart on a piece of none of them; the speed control set up over all of it.
class SpeedControlTest : public CartRig {
protected:
    void SetUp() override {
        SelectionValues::ResetForGameStart();
        control = &GameObject::Create("SpeedControl").AddComponent<SpeedControl>();
        for (int level = 1; level <= 10; ++level) {
            engine::Slider& slider = GameObject::Create("slider " + std::to_string(level)).AddComponent<engine::Slider>();
            slider.setMaxValue(20.0f);
            // Level 4 gets a third piece, so one test level has a chain with a middle. The courses
            // stand 20 apart along x and so share no ground.
            const std::vector<SimpleTransform> ends(level == 4 ? 3 : 2, kFive);
            chains.push_back(AddChain(At({20.0f * level, 0, 0}), ends));
            // The remembered value starts at 0 and the course is known by its first piece; the
            // control finds the others through their links.
            control->courses.push_back({&slider, 0.0f, chains.back()[0]});
        }
        elsewhere = &AddPiece(At({0, 0, -50}), kFive, "elsewhere");
        AddCart(*elsewhere, 0.4f);
        // Lets the control start with the sliders untouched, so a test's first setValue counts as
        // a move.
        Step();
    }

    void TearDown() override { SelectionValues::ResetForGameStart(); }

    // Levels count from 1 and the list from 0. Nothing checks the range here, so pass 1 to 10.
    engine::Slider& Slider(int level) const { return *control->courses[level - 1].speedSlider; }
    float LastValue(int level) const { return control->courses[level - 1].lastSliderValue; }

    SpeedControl* control = nullptr;
    std::vector<std::vector<Track*>> chains;  // by level - 1
    Track* elsewhere = nullptr;
};

class SpeedControlAtOnce : public SpeedControlTest, public testing::WithParamInterface<int> {};

TEST_P(SpeedControlAtOnce, MovedSliderSetsTheWholeChainAndWipesTheOtherCourses) {
    const int level = GetParam();
    SelectionValues::SelectedLevel = level;
    // Level 10 has no successor, so its neighbour is level 9.
    const int other = level == 10 ? 9 : level + 1;
    Slider(other).setValue(7.0f);
    // Slider and remembered value agree at 7, so there is something to wipe in both and no pending
    // move on that course.
    control->courses[other - 1].lastSliderValue = 7.0f;

    Slider(level).setValue(12.0f);
    Step();
    for (Track* piece : chains[level - 1]) {
        EXPECT_EQ(piece->acceleration->targetSpeed, 12.0f) << piece->name();
        EXPECT_EQ(piece->brakes->targetSpeed, 12.0f) << piece->name();
    }
    EXPECT_EQ(LastValue(level), 12.0f);
    EXPECT_EQ(Slider(level).value(), 12.0f);
    for (int l = 1; l <= 10; ++l) {
        if (l == level) continue;
        EXPECT_EQ(Slider(l).value(), 0.0f) << l;
        EXPECT_EQ(LastValue(l), 0.0f) << l;
        // Wiping a course clears its slider and remembered value together but leaves its pieces at
        // 10, the speed they were laid with.
        EXPECT_EQ(chains[l - 1][0]->acceleration->targetSpeed, 10.0f) << "other courses keep their speeds";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SpeedControlAtOnce, testing::Values(2, 4, 10));

TEST_F(SpeedControlTest, UntouchedSliderLeavesSpeedsSetBySomeoneElse) {
    SelectionValues::SelectedLevel = 4;
    Slider(4).setValue(12.0f);
    Step();
    // Stands for another writer. The control writes only when the slider moves, so this 3 has to
    // outlast five more steps.
    chains[3][1]->acceleration->targetSpeed = 3.0f;
    Step(5);
    EXPECT_EQ(chains[3][1]->acceleration->targetSpeed, 3.0f);
    EXPECT_EQ(chains[3][0]->acceleration->targetSpeed, 12.0f);
}

TEST_F(SpeedControlTest, LevelOneEasesTheDriveAtTwiceTheBrakesRateOnlyWhileTheSliderMoves) {
    SelectionValues::SelectedLevel = 1;
    for (Track* piece : chains[0]) piece->acceleration->targetSpeed = piece->brakes->targetSpeed = 0.0f;
    Slider(1).setValue(12.0f);
    // Runs a frame of known length because the easing depends on it: from 0, the drive rises by 2
    // * 1/60 = 1/30 and the brakes by 1/60.
    engine.RunFrame(1.0f / 60.0f);
    for (Track* piece : chains[0]) {
        EXPECT_FLOAT_EQ(piece->acceleration->targetSpeed, 1.0f / 30.0f);
        EXPECT_FLOAT_EQ(piece->brakes->targetSpeed, 1.0f / 60.0f);
    }
    Step(10);
    EXPECT_FLOAT_EQ(chains[0][0]->acceleration->targetSpeed, 1.0f / 30.0f) << "the player let go";

    // Near the slider value the targets land on it and stay there.
    for (Track* piece : chains[0]) piece->acceleration->targetSpeed = piece->brakes->targetSpeed = 11.99f;
    // The control still remembers 12, so setting 12 again would not count as a move. Going to 12.5
    // first makes the return to 12 one, and that second step lands both targets on 12.
    Slider(1).setValue(12.5f);
    Step();
    Slider(1).setValue(12.0f);
    Step();
    EXPECT_FLOAT_EQ(chains[0][0]->acceleration->targetSpeed, 12.0f);
    EXPECT_FLOAT_EQ(chains[0][0]->brakes->targetSpeed, 12.0f);
}

TEST_F(SpeedControlTest, CartOffTheCourseIsBroughtToItsFirstPieceAtRest) {
    SelectionValues::SelectedLevel = 3;
    cartBody().setVelocity({0, 0, 4});
    Slider(3).setValue(6.0f);
    // One step has to do it all: link the cart to the first piece, put it at that piece's start
    // pose and take away its speed of 4.
    Step();
    Track& first = *chains[2][0];
    EXPECT_EQ(cart().CurrentTrack(), &first);
    EXPECT_TRUE(VecNear(cart().transform().position(), first.TrackAbsoluteStart().position));
    EXPECT_TRUE(SameRotation(cart().transform().rotation(), first.TrackAbsoluteStart().rotation));
    EXPECT_TRUE(VecNear(cartBody().velocity(), {0, 0, 0}));
}

TEST_F(SpeedControlTest, CartAlreadyOnTheCourseStaysOnItsPiece) {
    SelectionValues::SelectedLevel = 4;
    Track& second = *chains[3][1];
    // Position and link are set together so that they agree. The second piece shows that the whole
    // chain is searched, not just the piece the course names.
    cart().transform().setPosition(second.Centeroid());
    cart().SetCurrentTrack(&second);
    Slider(4).setValue(6.0f);
    Step();
    EXPECT_EQ(cart().CurrentTrack(), &second);
}

TEST_F(SpeedControlTest, LevelOutsideTheTenDoesNothing) {
    // Just below, just above and negative; as list indices these would be -1, 10 and -2. Slider 1
    // stays at 9 against a remembered 0, so acting on course 1 by mistake would show.
    for (int level : {0, 11, -1}) {
        SelectionValues::SelectedLevel = level;
        Slider(1).setValue(9.0f);
        Step();
        EXPECT_EQ(LastValue(1), 0.0f) << level;
        EXPECT_EQ(chains[0][0]->acceleration->targetSpeed, 10.0f) << level;
        EXPECT_EQ(cart().CurrentTrack(), elsewhere) << level;
    }
}

TEST_F(SpeedControlTest, LevelWithoutACompleteCourseIsSkippedWithOneWarning) {
    SelectionValues::SelectedLevel = 5;
    control->courses[4].track = nullptr;
    Slider(5).setValue(9.0f);
    // Three steps with the slider still off its remembered value: the skipped move stays pending,
    // yet the warning may not repeat.
    Step(3);
    EXPECT_EQ(LastValue(5), 0.0f);
    int warnings = 0;
    for (const engine::LogEntry& entry : engine::Log::entries())
        warnings += entry.level == engine::LogLevel::Warning && entry.message.starts_with("Level 5 ");
    EXPECT_EQ(warnings, 1);
}

TEST_F(SpeedControlBareSceneTest, WithoutACartItReportsAnErrorAndStaysInactive) {
    SpeedControl& control = GameObject::Create("SpeedControl").AddComponent<SpeedControl>();
    Step();
    EXPECT_TRUE(engine::Log::Contains("A cart must be in the scene for this to work.", engine::LogLevel::Error));
    EXPECT_FALSE(control.enabled());
}

}  // namespace
}  // namespace Velocor::Track

// The ride's profile as the recorder beside the cart takes it, in a ride played in this
// process: what a rider feels standing, on the rails' bends and hills, and where.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/RideProfile.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

// A returning player riding level 1 at about `speed` for `seconds`: the finger trembles on
// the slider, which keeps the eased controls of a mode's first level moving.
std::string TremblingRide(double seconds, double speed) {
    std::string text = "pref int VideoPlayCounter 1\npref int VehicleControls 1\nstart GamePlay\nwait 2.7\n";
    for (int tenth = 0; tenth < static_cast<int>(seconds * 10); ++tenth)
        text += "speed " + std::to_string(speed - (tenth % 2) * 0.1) + "\nwait 0.1\n";
    return text;
}

class RideProfileTest : public scenetest::ScenarioPlay {
protected:
    RideProfileTest() {
        session.setGamePlayAddition(
            [this](engine::Scene& scene) { AddRideProfileRecorder(profile, scenetest::GameLevels(), scene); });
    }

    RideProfile profile;
};

TEST_F(RideProfileTest, ARiderFeelsOneGStandingAndMoreOrLessOnTheCourseBendsAndHills) {
    const scenetest::ScenarioResult run = Play(TremblingRide(30.0, 12.0));
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto& samples = profile.samples();
    ASSERT_GT(samples.size(), 100u);
    // Held at the start through the countdown: pressed into the seat by gravity alone.
    EXPECT_NEAR(samples.front().verticalG, 1.0f, 0.02f);
    EXPECT_NEAR(samples.front().lateralG, 0.0f, 0.02f);
    EXPECT_NEAR(samples.front().speed, 0.0f, 0.05f);
    float farthest = 0.0f;
    float mostVertical = 0.0f;
    float mostLateral = 0.0f;
    for (const RideSample& s : samples) {
        EXPECT_GE(s.distance, 0.0f);
        EXPECT_LE(s.distance, profile.courseLength());
        farthest = std::max(farthest, s.distance);
        mostVertical = std::max(mostVertical, std::abs(s.verticalG - 1.0f));
        mostLateral = std::max(mostLateral, std::abs(s.lateralG));
    }
    EXPECT_GT(farthest, 70.0f) << "the cart rode well into the course";
    EXPECT_GT(mostVertical, 0.05f) << "the course's hills press and lift the rider";
    EXPECT_GT(mostLateral, 0.1f) << "its turns push the rider sideways";
}

TEST_F(RideProfileTest, TheStretchesAreTheLevelsOwnAndALaterRideReplacesTheEarlier) {
    ASSERT_EQ(Play(TremblingRide(6.0, 12.0)).status, 0);
    const std::size_t firstRide = profile.samples().size();
    const LevelFile& level = *scenetest::GameLevels().Level(1).level;
    ASSERT_FALSE(level.excitement.empty());
    const auto excitement =
        std::ranges::find(profile.stretches(), ProfileStretch::Kind::Excitement, &ProfileStretch::kind);
    ASSERT_NE(excitement, profile.stretches().end());
    EXPECT_FLOAT_EQ(excitement->from, level.excitement.front().at);
    EXPECT_FLOAT_EQ(excitement->to, level.excitement.front().at + level.excitement.front().length);
    const auto finish = std::ranges::find(profile.stretches(), ProfileStretch::Kind::Finish, &ProfileStretch::kind);
    ASSERT_NE(finish, profile.stretches().end());
    EXPECT_FLOAT_EQ(finish->from, level.destination.at);
    EXPECT_NEAR(profile.courseLength(), level.trackLength, 0.01f * level.trackLength);

    ASSERT_EQ(Play(TremblingRide(3.0, 12.0)).status, 0);
    EXPECT_LT(profile.samples().size(), firstRide);
    ASSERT_FALSE(profile.samples().empty());
    EXPECT_NEAR(profile.samples().front().speed, 0.0f, 0.05f) << "the second ride's own start";
}

}  // namespace

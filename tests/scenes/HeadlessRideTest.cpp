// With no display the game plays a ride by itself and tells it: the test reads the story
// of a whole ride, and of one stopped at once, and checks the player's store is untouched.

#include <atomic>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "scenes/GameSession.h"
#include "scenes/HeadlessRide.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

std::string LastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);  // from the start when there is one line
}

class HeadlessRideTest : public ::testing::Test {
protected:
    HeadlessRideTest() {
        engine::Log::setEcho(false);
        engine::Prefs::Use(playersStore);
        playersStore.SetInt("TotalCash", 75);
    }

    engine::SettingsStore playersStore;
    std::ostringstream story;
    std::atomic<bool> interrupted{false};
};

TEST_F(HeadlessRideTest, TheAutopilotRidesTheFirstLevelToItsEndAndTellsIt) {
    bool sawTheEnd = false;
    EXPECT_EQ(PlayHeadlessRide(scenetest::GameLevels(), story, interrupted, false,
                               [&](GameSession& session) { sawTheEnd = session.running(); }),
              HeadlessRideEnd::Completed);
    EXPECT_TRUE(sawTheEnd) << "the end is seen before the game stops";
    const std::string told = story.str();
    EXPECT_NE(told.find("A ride of mode 1, level 1"), std::string::npos) << told;
    for (const char* count : {"countdown: 3\n", "countdown: 2\n", "countdown: 1\n", "countdown: GO\n"})
        EXPECT_NE(told.find(count), std::string::npos) << count << " missing from\n" << told;
    EXPECT_NE(told.find(" units along, at "), std::string::npos) << told;
    const std::string last = LastLine(told);
    const std::string complete = "level complete: total bonus ";
    ASSERT_NE(last.find(complete), std::string::npos) << told;
    const std::string bonus = last.substr(last.find(complete) + complete.size());
    EXPECT_FALSE(bonus.empty()) << told;
    EXPECT_EQ(bonus.find_first_not_of("0123456789"), std::string::npos) << "a number: " << bonus;

    EXPECT_EQ(&engine::Prefs::Store(), &playersStore) << "the player's store is given back";
    EXPECT_EQ(playersStore.entries().size(), 1u) << "the ride kept its progress to itself";
    EXPECT_EQ(playersStore.GetInt("TotalCash"), 75);
}

TEST_F(HeadlessRideTest, AnInterruptedRideStopsAtOnceAndSaysSo) {
    interrupted = true;
    EXPECT_EQ(PlayHeadlessRide(scenetest::GameLevels(), story, interrupted, false), HeadlessRideEnd::Stopped);
    EXPECT_NE(story.str().find("the ride was stopped"), std::string::npos) << story.str();
    EXPECT_EQ(&engine::Prefs::Store(), &playersStore);
}

}  // namespace

// With no display the game plays a ride by itself and tells it: the test reads the story
// of a whole ride, and of one stopped at once, and checks the player's store is untouched.

#include <atomic>
#include <regex>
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

// Puts playersStore behind the static Prefs calls before a test body runs, so a ride starts with
// the player's store in place and the tests can see what became of it. The story stream and the
// interrupted flag are handed to the ride, and the story is read once the ride has returned.
class HeadlessRideTest : public ::testing::Test {
protected:
    HeadlessRideTest() {
        engine::Log::setEcho(false);
        engine::Prefs::Use(playersStore);
        // One known entry makes both kinds of change visible afterwards: an added key would raise
        // the entry count above 1, and a write to this key would change the 75.
        playersStore.SetInt("TotalCash", 75);
    }

    engine::SettingsStore playersStore;
    std::ostringstream story;
    std::atomic<bool> interrupted{false};
};

TEST_F(HeadlessRideTest, TheAutopilotRidesTheFirstLevelToItsEndAndTellsIt) {
    bool sawTheEnd = false;
    // The callback notes whether the session was still running when it was called; if it came
    // after the stop, or not at all, sawTheEnd would stay false.
    EXPECT_EQ(PlayHeadlessRide(scenetest::GameLevels(), story, interrupted, false,
                               [&](GameSession& session) { sawTheEnd = session.running(); }),
              HeadlessRideEnd::Completed);
    EXPECT_TRUE(sawTheEnd) << "the end is seen before the game stops";
    const std::string told = story.str();
    EXPECT_NE(told.find("A ride of mode 1, level 1"), std::string::npos) << told;
    // The newline belongs to each search text, so the count must stand at the end of its line.
    for (const char* count : {"countdown: 3\n", "countdown: 2\n", "countdown: 1\n", "countdown: GO\n"})
        EXPECT_NE(told.find(count), std::string::npos) << count << " missing from\n" << told;
    EXPECT_TRUE(std::regex_search(told, std::regex(R"(\d+ of \d+ units along, at \d+\.\d units per second)"))) << told;
    EXPECT_TRUE(std::regex_search(told, std::regex(R"(level complete: total bonus \d+\n$)"))) << told;

    // Addresses are compared, so another store with equal contents would not pass.
    EXPECT_EQ(&engine::Prefs::Store(), &playersStore) << "the player's store is given back";
    EXPECT_EQ(playersStore.entries().size(), 1u) << "the ride kept its progress to itself";
    EXPECT_EQ(playersStore.GetInt("TotalCash"), 75);
}

TEST_F(HeadlessRideTest, AnInterruptedRideStopsAtOnceAndSaysSo) {
    // Raised before the ride begins, so the ride finds the flag already set when it first looks.
    interrupted = true;
    EXPECT_EQ(PlayHeadlessRide(scenetest::GameLevels(), story, interrupted, false), HeadlessRideEnd::Stopped);
    EXPECT_NE(story.str().find("the ride was stopped"), std::string::npos) << story.str();
    EXPECT_EQ(&engine::Prefs::Store(), &playersStore);
}

}  // namespace

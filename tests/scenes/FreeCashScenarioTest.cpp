/*
 * Plays scripted sessions of the free cash pop-up and checks its half-hour countdown. The script
 * fragments below are joined into one scenario text: launch, open, collect, close, with clock
 * changes and restarts in between. Each "dump" step leaves a named JSON picture of the screen and
 * the prefs, which is read after the run. A test asserts the run's status first, because the dumps
 * mean little if the script broke off.
 */
#include <cstdio>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/scenes/ScenarioPlay.h"

namespace {

using Json = nlohmann::json;
using scenetest::Pressable;
using scenetest::Shown;
using scenetest::TextAt;
using FreeCashScenarioTest = scenetest::ScenarioPlay;

const std::string kPopUp = "/Canvas/UIController/freeCash";
// Built from kPopUp, which must stay above it: constants like these are initialised in the order
// they stand in the file.
const std::string kLabel = kPopUp + "/FreeCashBox/MainPanel/FreeCashTimeTxt";

// The menu after the splash, on a fresh install, with the clock at a known moment.
constexpr const char* kLaunch = "clock 2026-12-23T08:00:00\nstart\nwait 6.5\n";
constexpr const char* kOpen = "press UIController.FreeCashBtnClicked()\nframes 2\n";
// Runs no frame itself, unlike kOpen and kClose, so each use is followed by a step that does.
constexpr const char* kCollect = "press FreeCashPanel.CollectTimerReward()\n";
constexpr const char* kClose = "press FreeCashPanel.ClosePanel(MainPanel)\nframes 1\n";

// The seconds a countdown label shows, or -1 when it shows none.
int SecondsShown(const Json& dump) {
    // All three numbers must be read for the label to count: "Collect In:\n00h 29m 59s" gives 29 *
    // 60 + 59 = 1799, while "Collect!\n100 Cash" stops at the first words and gives -1.
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    const std::string label = TextAt(dump, kLabel);
    if (std::sscanf(label.c_str(), "Collect In:\n%2dh %2dm %2ds", &hours, &minutes, &seconds) != 3) return -1;
    return hours * 3600 + minutes * 60 + seconds;
}

TEST_F(FreeCashScenarioTest, TheFirstOpeningPaysAtOnceAndTheNextCollectionWaitsHalfAnHour) {
    // The second press comes half a second into the countdown, to show that it pays nothing.
    const scenetest::ScenarioResult run = Play(std::string(kLaunch) + kOpen + "dump first\n" + kCollect +
                                               "wait 0.5\ndump collected\n" + kCollect + "frames 1\ndump again\n" +
                                               kClose + "dump closed\n" + kOpen + "dump reopened\n");
    ASSERT_EQ(run.status, 0) << run.errors;

    const Json first = run.At("first");
    EXPECT_EQ(TextAt(first, kLabel), "Collect!\n100 Cash");
    // The half hour, in seconds, is already stored when the pop-up first opens, before anything is
    // collected.
    EXPECT_EQ(first["prefs"]["RewardTimer"], 1800.0);
    EXPECT_TRUE(Pressable(first, "FreeCashPanel.OpenPanel(TapjoyPanel)"));
    EXPECT_TRUE(Pressable(first, "FreeCashPanel.OpenPanel(VideoCashPanel)"));

    const Json collected = run.At("collected");
    EXPECT_EQ(collected["prefs"]["TotalCash"], 100);
    EXPECT_EQ(TextAt(collected, "/Canvas/UIController/totalCash"), "100");
    EXPECT_TRUE(Shown(collected, kPopUp + "/FreeCashBox/TimerRewardPanel_No_Timer"));
    EXPECT_EQ(TextAt(collected, kLabel), "Collect In:\n00h 29m 59s");

    const Json again = run.At("again");
    // Still the 100 of the first collection; the press only swaps the panel shown for the one that
    // says the timer is running.
    EXPECT_EQ(again["prefs"]["TotalCash"], 100);
    EXPECT_TRUE(Shown(again, kPopUp + "/FreeCashBox/TimerRewardPanel_timer_running"));
    EXPECT_FALSE(Shown(again, kPopUp + "/FreeCashBox/TimerRewardPanel_No_Timer"));

    EXPECT_TRUE(scenetest::UiAt(run.At("closed"), kPopUp).empty()) << "closing ends the pop-up";
    // Only half a second and a few frames have passed since the collection, so of the 1800 seconds
    // at most two may be gone.
    EXPECT_GE(SecondsShown(run.At("reopened")), 1798) << "the menu opens a new one, still counting";
}

// What happens between the first opening and the last, on a fresh install.
struct Story {
    const char* what;
    std::string between;
    // The full time left, which may exceed a day; the test cuts it down to what the label can
    // show.
    int left;  // seconds, give or take the frames in between
};

// GoogleTest finds this by its name and prints the story's description for the parameter instead
// of its raw bytes.
void PrintTo(const Story& story, std::ostream* out) { *out << story.what; }

class FreeCashStoryTest : public scenetest::ScenarioPlay, public ::testing::WithParamInterface<Story> {};

TEST_P(FreeCashStoryTest, TheTimeLeftCountsOnWhileThePopUpIsClosed) {
    const Story& story = GetParam();
    const scenetest::ScenarioResult run = Play(std::string(kLaunch) + kOpen + story.between + kOpen + "dump back\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json back = run.At("back");
    // The label leaves out whole days, hence the remainder: 91800 seconds left show as 5400, or
    // 01h 30m 00s. A label without a countdown reads as -1 and falls outside the tolerance for
    // each of the stories.
    EXPECT_NEAR(SecondsShown(back), story.left % 86400, 2.0) << story.what << ": " << TextAt(back, kLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Stories, FreeCashStoryTest,
    ::testing::Values(
        Story{"the first opening closed without collecting, reopened 10 minutes later",
              std::string(kClose) + "clock +600\n", 1200},
        Story{"closed 10 minutes into the countdown, reopened 5 minutes later",
              std::string(kCollect) + "wait 600\n" + kClose + "clock +300\n", 900},
        Story{"closed a minute into the countdown, the game started again 10 minutes later",
              std::string(kCollect) + "wait 60\n" + kClose + "clock +600\nrestart\nwait 6.5\n", 1134},
        Story{"the game ended a minute into the countdown with the pop-up open, started again at once",
              std::string(kCollect) + "wait 60\nrestart\nwait 6.5\n", 1734},
        Story{"the clock set back 25 hours while closed: the label shows the hours of the day only",
              std::string(kCollect) + kClose + "clock -90000\n", 91800}));

}  // namespace

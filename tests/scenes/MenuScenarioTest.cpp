/*
 * Plays whole runs of the game from scenario text, with clock changes, restarts and quits between
 * launches, and checks what carries over from one launch to the next. Each test hands over its
 * complete scenario at once and then reads the labelled dumps, so checks look at recorded moments
 * and not at a live menu. What ties the launches together is the stored preferences, which outlast
 * a restart.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DateTime.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

using Json = nlohmann::json;
using scenetest::Pressable;
using scenetest::Shown;
using scenetest::TextAt;
using MenuScenarioTest = scenetest::ScenarioPlay;

const std::string kCalendar = "/Canvas/UIController/DailyBonus";

// Day counts from 1 and Mark from 0, so Day(1) and Mark(0) belong to the same gift.
std::string Day(int n) { return "DailyBonusUiController.RewardCollected_Day" + std::to_string(n) + "()"; }
std::string Mark(int index) { return kCalendar + "/RewardImages[" + std::to_string(index) + "]/Collected"; }

// A launch of the game that waits through the splash and the calendar's second.
constexpr const char* kRelaunch = "restart\nwait 7.2\n";

TEST_F(MenuScenarioTest, TheDailyGiftWaitsADayBetweenLaunchesAndRunsRoundSevenDays) {
    // The first gift is collected at about 08:00:07; the menu of each later launch starts six
    // seconds after its clock command.
    std::string scenario = "clock 2026-12-23T08:00:00\nstart\nwait 7.2\ndump first\npress " + Day(1) +
                           "\nframes 1\nclock +86280\n" + kRelaunch + "dump almostADay\nclock +120\n" + kRelaunch +
                           "dump overADay\npress " + Day(2) + "\nframes 1\n";
    // 90000 s is 25 hours, so each further launch falls more than a day after the last gift and
    // offers the next one.
    for (int day = 3; day <= 7; ++day)
        scenario += "clock +90000\n" + std::string(kRelaunch) + "press " + Day(day) + "\nframes 1\n";
    scenario += "dump seventh\nclock +90000\n" + std::string(kRelaunch) + "dump roundAgain\n";
    const scenetest::ScenarioResult run = Play(scenario);
    ASSERT_EQ(run.status, 0) << run.errors;

    // The timing behind these dumps: 86280 s plus 6 s to the menu stays 114 s short of the 86400 s
    // in a day. The next launch adds 7.2 s of waiting and 120 s more, about 86413 s in all, just
    // over a day.
    const Json first = run.At("first");
    ASSERT_TRUE(Shown(first, kCalendar));
    EXPECT_TRUE(Pressable(first, Day(1)));
    int total = 0;
    for (int i = 0; i < 7; ++i) {
        const std::string amount = TextAt(first, kCalendar + "/RewardImages[" + std::to_string(i) + "]/Amount");
        ASSERT_EQ(amount.front(), 'X');
        // The sum comes from the calendar's own labels, X250 counting as 250, so the cash check
        // below follows the gifts if their amounts change.
        total += std::stoi(amount.substr(1));
    }

    EXPECT_FALSE(Shown(run.At("almostADay"), kCalendar)) << "23 h 58 min after the gift nothing is offered";
    const Json overADay = run.At("overADay");
    ASSERT_TRUE(Shown(overADay, kCalendar));
    EXPECT_TRUE(Pressable(overADay, Day(2)));
    EXPECT_FALSE(Pressable(overADay, Day(1)));
    EXPECT_TRUE(Shown(overADay, Mark(0)));

    const Json seventh = run.At("seventh");
    EXPECT_EQ(seventh["prefs"]["TotalCash"], total);
    // The seventh gift sets the count back to 0, which is why the next launch offers day 1 with no
    // marks.
    EXPECT_EQ(seventh["prefs"]["CurrentGiftCollected"], 0);
    const Json roundAgain = run.At("roundAgain");
    ASSERT_TRUE(Shown(roundAgain, kCalendar));
    EXPECT_TRUE(Pressable(roundAgain, Day(1)));
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(Shown(roundAgain, Mark(i))) << "day " << i + 1;
}

TEST_F(MenuScenarioTest, QuittingFromTheMenuEndsTheRunAndStampsTheMomentForTheNextLaunch) {
    const scenetest::ScenarioResult run =
        Play("clock 2026-12-23T08:00:00\nstart\nwait 7\npress UIController.ExitBtnClicked()\nframes 1\n"
             "press QuitUIController.YesPressed()\ndump quit\nstart\nwait 7\ndump again\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json quit = run.At("quit");
    EXPECT_FALSE(quit.contains("cart"));
    EXPECT_FALSE(quit.contains("scene")) << "the game is gone";
    const std::string stamp = quit["prefs"]["NowDate"];
    ASSERT_FALSE(stamp.empty());
    const auto stamped = engine::DateTime::FromBinary(std::stoll(stamp));
    ASSERT_TRUE(stamped.has_value());
    const auto launched = engine::DateTime::FromParts(2026, 12, 23, 8, 0, 0, engine::DateTimeKind::Local);
    // The game starts at 08:00:00 and quits after 7 s of waiting and a frame or so; the tolerance
    // of 0.1 s leaves room for those frames.
    EXPECT_NEAR(stamped->SecondsSince(*launched), 7.0, 0.1);
    const Json again = run.At("again");
    EXPECT_EQ(again["scene"], "MainMenu");
    EXPECT_EQ(again["prefs"]["NowDate"], stamp) << "a launch keeps the stamp of the last quit";
}

}  // namespace

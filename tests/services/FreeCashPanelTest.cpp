/*
 * Checks the free-cash pop-up's countdown: what an opening offers, what a collection pays, and how
 * the time left is rebuilt from the stored RewardTimer and LastGameTime. The tests act through the
 * fixture, opening and closing the pop-up, letting frames pass, and moving the clock while it is
 * closed. Preferences, the clock and the log are shared state, so the table-driven tests reinstall
 * before each row, and whatever a row stores has to be written before its opening. A plain test of
 * the countdown's text at the end needs no pop-up.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/services/FreeCashFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Prefs;
using servicestest::ShownCash;

class FreeCashPanelTest : public servicestest::FreeCashFixture {
protected:
    // The countdown as the label shows it after the reopening's first frame.
    void ExpectLeft(double seconds, const std::string& label, const std::string& what) {
        // Zero stands for a finished countdown, which has to be exactly 0.0 and not merely close
        // to it.
        if (seconds == 0.0) {
            EXPECT_TRUE(popUp->canCollectReward) << what;
            EXPECT_EQ(popUp->rewardTime, 0.0) << what;
        } else {
            EXPECT_FALSE(popUp->canCollectReward) << what;
            // The first frame has already been taken off, so it is added back before comparing.
            // The same frame is why 1200 seconds are expected to read 19m 59s.
            EXPECT_NEAR(popUp->rewardTime + kFrame, seconds, 0.1) << what;
        }
        EXPECT_EQ(Label(), label) << what;
    }

    // Searches the whole log, so a caller interested in one step has to clear the log before that
    // step.
    static bool Warned(const std::string& about) {
        for (const engine::LogEntry& entry : engine::Log::entries())
            if (entry.level == engine::LogLevel::Warning && entry.message.find(about) != std::string::npos) return true;
        return false;
    }
    // Every message contains the empty text, so one warning of any wording is enough.
    static bool AnyWarning() { return Warned(""); }
};

TEST_F(FreeCashPanelTest, TheFirstOpeningOffersOneCollectionAtOnceAndThenCountsDown) {
    ShownCash& menu = engine::GameObject::Create("UIController").AddComponent<ShownCash>();
    FreeCashPanel& cash = Open();
    EXPECT_EQ(Label(), "Collect!\n100 Cash");
    EXPECT_TRUE(cash.canCollectReward);
    EXPECT_TRUE(PanelShown("MainPanel"));
    // The opening alone stores the full 1800 seconds and a stamp, although no countdown is running
    // yet. A pop-up closed without collecting therefore still has something to count from.
    EXPECT_EQ(Prefs::GetFloat("RewardTimer"), 1800.0f);
    EXPECT_EQ(Prefs::GetString("LastGameTime"), Binary(kLaunch));

    // Moves the clock off kLaunch. Without this, the stamp made by the collection would equal the
    // one made by the opening, and the check below could not tell them apart.
    Pass(10.0);
    cash.CollectTimerReward();
    EXPECT_EQ(Constants::GetTotalCash(), 100);
    EXPECT_EQ(menu.shown, 100) << "the menu's cash label, found by its base class";
    EXPECT_FALSE(cash.canCollectReward);
    EXPECT_EQ(cash.rewardTime, 1800.0);
    EXPECT_EQ(Prefs::GetString("LastGameTime"), Binary(engine::Clock::now())) << "stamped as the countdown starts";
    EXPECT_TRUE(PanelShown("TimerRewardPanel_No_Timer"));

    // About 1799.5 seconds are left, and the fraction is cut, not rounded, which gives 29m 59s.
    Pass(0.5);
    EXPECT_EQ(Label(), "Collect In:\n00h 29m 59s");
    const std::string congratulation = "Congratulations!\n You have earned 100 Cash\nCome back in: \n 30m 00s";
    // One character takes 0.2 seconds, so this is time enough for the whole title. The half second
    // already passed is the margin.
    Pass(0.2 * static_cast<double>(congratulation.size()));
    EXPECT_EQ(Title("TimerRewardPanel_No_Timer"), congratulation);

    // Kept before the second collection, because the message built there quotes the countdown as
    // it stands at that moment.
    const std::string countdown = Label();
    cash.CollectTimerReward();
    EXPECT_EQ(Constants::GetTotalCash(), 100) << "nothing more during the countdown";
    EXPECT_TRUE(PanelShown("TimerRewardPanel_timer_running"));
    EXPECT_FALSE(PanelShown("TimerRewardPanel_No_Timer"));
    // tempMsg holds the full message at once while the title is still being typed, so no time has
    // to pass before this check.
    EXPECT_EQ(cash.tempMsg,
              "Earn 100 Cash FREE! \n" + countdown + "\n \n Watch Video or Complete offer to earn more Gold");
}

TEST_F(FreeCashPanelTest, ACountdownThatRunsOutWhileOpenOffersTheNextCollection) {
    FreeCashPanel& cash = Open();
    cash.CollectTimerReward();
    // Frames of a third of a second keep the long wait to about 5400 steps. Roughly one second is
    // left afterwards, and the two seconds that follow take the countdown past zero.
    Pass(1799.0, 1.0f / 3.0f);
    EXPECT_FALSE(cash.canCollectReward);
    Pass(2.0);
    EXPECT_TRUE(cash.canCollectReward);
    EXPECT_EQ(Label(), "Collect!\n100 Cash");
    cash.CollectTimerReward();
    EXPECT_EQ(Constants::GetTotalCash(), 200);
}

// Only the word in the texts depends on the kind of reward. Gold is added to the same cash total.
TEST_F(FreeCashPanelTest, BothKindsOfRewardPayCashUnderTheirOwnName) {
    struct Case {
        FreeCashPanel::rewards reward;
        const char* name;
    };
    for (const Case& c : {Case{FreeCashPanel::rewards::Cash, "Cash"}, Case{FreeCashPanel::rewards::Gold, "Gold"}}) {
        // Puts the total back to zero and makes the next opening a first one, so both rows can
        // expect exactly 100.
        Reinstall();
        // Built without running a frame, so that the kind of reward is set before the label is
        // first written.
        FreeCashPanel& cash = Build();
        cash.RewardType = c.reward;
        Pass(kFrame);
        EXPECT_EQ(Label(), std::string("Collect!\n100 ") + c.name);
        cash.OpenPanel("VideoCashPanel");
        EXPECT_EQ(cash.tempMsg, std::string("Watch video to earn \n100 ") + c.name);
        cash.CollectTimerReward();
        EXPECT_EQ(Constants::GetTotalCash(), 100) << c.name << ", with no cash label in the scene";
        EXPECT_EQ(cash.tempMsg, std::string("Congratulations!\n You have earned 100 ") + c.name +
                                    "\nCome back in: \n 30m 00s");
        Close();
    }
}

TEST_F(FreeCashPanelTest, TheTimeLeftFollowsTheClockWhileThePopUpIsClosed) {
    // Collects on opening, so a story may use it only when a collection is due: on a first opening
    // or after the countdown has run out.
    const auto collectAndCount = [this](double seconds) {
        Open().CollectTimerReward();
        Pass(seconds, 1.0f / 3.0f);
    };
    struct Story {
        const char* what;
        std::function<void()> play;
        double left;
        const char* label;
    };
    const Story stories[] = {
        {"the first opening closed without collecting, reopened 10 minutes later",
         [&] {
             // Nothing is collected, yet the opening stored 1800 seconds and its stamp, so 1800 -
             // 600 = 1200 are left.
             Open();
             Close();
             Later(600.0);
         },
         1200.0, "Collect In:\n00h 19m 59s"},
        {"closed 10 minutes into the countdown, reopened 5 minutes later",
         [&] {
             // Time spent open and time spent closed both count: 1800 - 600 - 300 = 900.
             collectAndCount(600.0);
             Close();
             Later(300.0);
         },
         900.0, "Collect In:\n00h 14m 59s"},
        {"reopened after the countdown would have ended",
         [&] {
             // 1200 seconds are left at closing and 1300 pass, so the result would be -100; it is
             // held at zero and the cash is offered.
             collectAndCount(600.0);
             Close();
             Later(1300.0);
         },
         0.0, "Collect!\n100 Cash"},
        {"the clock set back an hour while closed",
         [&] {
             // The time passed is negative, so the wait grows: 1200 + 3600 = 4800 seconds, or 1h
             // 20m.
             collectAndCount(600.0);
             Close();
             Later(-3600.0);
         },
         4800.0, "Collect In:\n01h 19m 59s"},
        {"the game ended 10 minutes into the countdown, started again 5 minutes later",
         [&] {
             collectAndCount(600.0);
             EndGame();
             Later(300.0);
         },
         900.0, "Collect In:\n00h 14m 59s"},
        {"the game ended right after a collection long after the first opening",
         [&] {
             // The collection has to replace the first opening's stamp, giving 1800 - 60 - 60 =
             // 1680. Counted from the old stamp, two hours earlier, the countdown would already be
             // over.
             Open();
             Close();
             Later(7200.0);
             collectAndCount(60.0);
             EndGame();
             Later(60.0);
         },
         1680.0, "Collect In:\n00h 27m 59s"},
        {"the clock set back a year while closed",
         [&] {
             // A year back would add 31,536,000 seconds to the wait, so it is cut to the longest
             // countdown. The label leaves out whole days and shows only the hours of the last
             // one.
             collectAndCount(0.0);
             Close();
             Later(-365.0 * 86400.0);
         },
         FreeCashPanel::kLongestCountdown, "Collect In:\n23h 59m 59s"},
    };
    for (const Story& story : stories) {
        Reinstall();
        story.play();
        Open();
        ExpectLeft(story.left, story.label, story.what);
        Close();
    }
}

TEST_F(FreeCashPanelTest, StoredCountdownsAreReadSafely) {
    const auto stampAt = [](double secondsFromLaunch) { return Binary(kLaunch.AddSeconds(secondsFromLaunch)); };
    // The text is a proper 64-bit number, but the ticks below its top bit lie ten days past the
    // calendar's end. That is more than any time zone's offset could bring back into range.
    const std::string kLocalBeyondTheCalendar = std::to_string(static_cast<std::int64_t>(
        (std::uint64_t{1} << 63) | static_cast<std::uint64_t>(DateTime::kMaxTicks + 10 * DateTime::kTicksPerDay)));
    struct Stored {
        const char* what;
        float secondsLeft;
        // Without a value the key is never written. That is different from an empty text, which is
        // reported as unreadable.
        std::optional<std::string> moment;
        double left;
        const char* label;
        const char* warning;  // what a warning names; empty for none
        bool restamped;       // the moment of opening stamped in its place
    };
    // The time left is the stored seconds minus the time from the stamp to the launch: 600 - 599 =
    // 1, and 600 + 600 = 1200 for a stamp ahead of the clock. 90061 seconds are a day, an hour, a
    // minute and a second, and the label drops the day.
    const Stored cases[] = {
        {"over exactly now", 600.0f, stampAt(-600.0), 0.0, "Collect!\n100 Cash", "", false},
        {"a second left", 600.0f, stampAt(-599.0), 1.0, "Collect In:\n00h 00m 00s", "", false},
        {"stamped ahead of the clock", 600.0f, stampAt(600.0), 1200.0, "Collect In:\n00h 19m 59s", "", false},
        {"over a day left", 90061.0f, stampAt(0.0), 90061.0, "Collect In:\n01h 01m 00s", "", false},
        {"below zero", -5.0f, stampAt(0.0), 0.0, "Collect!\n100 Cash", "", false},
        {"no stamped moment", 1200.0f, std::nullopt, 1200.0, "Collect In:\n00h 19m 59s", "", true},
        {"a moment that is not a number", 1200.0f, "yesterday", 1200.0, "Collect In:\n00h 19m 59s", "LastGameTime", true},
        {"an empty moment", 1200.0f, "", 1200.0, "Collect In:\n00h 19m 59s", "LastGameTime", true},
        {"a moment past 64 bits", 1200.0f, "-85840359407894424710", 1200.0, "Collect In:\n00h 19m 59s",
         "LastGameTime", true},
        {"a moment beyond year 9999", 1200.0f, kLocalBeyondTheCalendar, 1200.0, "Collect In:\n00h 19m 59s",
         "LastGameTime", true},
        {"a moment in year 1", 1200.0f, Binary(*DateTime::FromParts(1, 1, 2, 0, 0, 0, DateTimeKind::Local)), 0.0,
         "Collect!\n100 Cash", "", false},
        {"a moment in year 9000", 1200.0f, Binary(*DateTime::FromParts(9000, 1, 1, 0, 0, 0, DateTimeKind::Local)),
         FreeCashPanel::kLongestCountdown, "Collect In:\n23h 59m 59s", "longest", false},
        {"the largest float left", std::numeric_limits<float>::max(), stampAt(0.0), FreeCashPanel::kLongestCountdown,
         "Collect In:\n23h 59m 59s", "longest", false},
    };
    for (const Stored& c : cases) {
        Reinstall();
        // Cleared after the reinstallation, so that the warnings counted below come from this
        // row's opening.
        engine::Log::Clear();
        Prefs::SetFloat("RewardTimer", c.secondsLeft);
        if (c.moment) Prefs::SetString("LastGameTime", *c.moment);
        Open();
        ExpectLeft(c.left, c.label, c.what);
        EXPECT_TRUE(std::isfinite(popUp->rewardTime)) << c.what;
        if (*c.warning)
            EXPECT_TRUE(Warned(c.warning)) << c.what;
        else
            EXPECT_FALSE(AnyWarning()) << c.what;
        // A stamp that cannot be read is replaced by the moment of opening, while a readable one
        // stays, even one in year 9000. The row without a moment is a restamped one, so the empty
        // optional is never dereferenced.
        EXPECT_EQ(Prefs::GetString("LastGameTime"), c.restamped ? Binary(kLaunch) : *c.moment) << c.what;
        Close();
    }
}

TEST_F(FreeCashPanelTest, AClockAtEitherEndOfTheCalendarNeitherStopsNorLocksOutTheCountdown) {
    Open();
    Close();
    engine::Clock::SetLocal(*DateTime::FromParts(9999, 12, 31, 23, 0, 0, DateTimeKind::Local));
    FreeCashPanel& cash = Open();
    EXPECT_TRUE(cash.canCollectReward);
    cash.CollectTimerReward();
    Close();
    // The stamp is now almost the whole calendar ahead of the clock, so the difference is enormous
    // and has to be cut to the longest countdown.
    engine::Clock::SetLocal(*DateTime::FromParts(1, 1, 1, 12, 0, 0, DateTimeKind::Local));
    Open();
    ExpectLeft(FreeCashPanel::kLongestCountdown, "Collect In:\n23h 59m 59s", "years before the stamp");
    const double before = popUp->rewardTime;
    Pass(1.0);
    // At this size a float moves in steps of 0.0625 seconds, which would distort or swallow the
    // subtraction of single short frames. The narrow tolerance holds only while the countdown is
    // kept as a double.
    EXPECT_NEAR(popUp->rewardTime, before - 1.0, 1e-6) << "a week-long countdown still moves frame by frame";
}

TEST(FreeCashCountdownText, ShowsHoursOfTheDayMinutesAndWholeSeconds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Fractions are cut, so 59.999 reads 59 seconds, and hours start again after a day: 90061
    // reads 01h 01m 01s. Values that no integer can hold have to be caught before any conversion,
    // which C++ leaves undefined for them, and they read as zeros.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "00h 00m 00s"},         {-0.5, "00h 00m 00s"},      {0.999, "00h 00m 00s"},
        {1.0, "00h 00m 01s"},         {59.999, "00h 00m 59s"},    {60.0, "00h 01m 00s"},
        {1799.5, "00h 29m 59s"},      {3599.999, "00h 59m 59s"},  {3600.0, "01h 00m 00s"},
        {86399.5, "23h 59m 59s"},     {86400.0, "00h 00m 00s"},   {90061.0, "01h 01m 01s"},
        {nan, "00h 00m 00s"},         {infinity, "00h 00m 00s"},  {1e300, "00h 00m 00s"},
    };
    for (const auto& c : cases) EXPECT_EQ(FreeCashPanel::CountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace

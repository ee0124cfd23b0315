/*
 * Drives the menu scene at chosen local times in December 2026 and checks when the daily bonus
 * calendar comes up, what a gift pays and what is stored. Each test first puts the stored progress
 * in place, since the launch decides from it, then starts the menu with LaunchMenuAt. Offered()
 * runs the second after which the calendar shows. Only then are buttons pressed, by the name of
 * their handler, and the screen, the prefs and the sent events compared.
 */
#include <string>

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "menus/CheckDailyBonuns.h"
#include "progress/Constants.h"
#include "tests/scenes/MenuSceneFixture.h"
#include "tests/scenes/SceneAds.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Prefs;
using testing::ElementsAre;

// Year and month are fixed and the result is dereferenced unchecked, so the parts must form a real
// date: day 1 to 31, hour 0 to 23.
DateTime Local(int day, int hour, int minute, int second) {
    return *DateTime::FromParts(2026, 12, day, hour, minute, second, DateTimeKind::Local);
}

class DailyBonusSceneTest : public scenetest::MenuSceneFixture {
protected:
    // Counts from 1, while Mark() counts from 0: the gift of Day(3) is marked by Mark(2).
    static std::string Day(int n) { return "DailyBonusUiController.RewardCollected_Day" + std::to_string(n) + "()"; }
    static std::string Mark(int index) {
        return Menu("DailyBonus/RewardImages[" + std::to_string(index) + "]/Collected");
    }

    // The calendar is on offer a second after the menu starts, or not at all.
    bool Offered() {
        // This second also passes on the game's clock, so a gift collected right after a launch at
        // 08:00:00 is stamped 08:00:01.
        driver.RunSeconds(1.0f);
        return Shown(Menu("DailyBonus"));
    }

    // A gift collected earlier: the store as it then stands.
    static void CollectedBefore(const char* loginDayTime, int nextGift) {
        Prefs::SetInt("HasLogin", 0);
        Prefs::SetString("LoginDayTime", loginDayTime);
        // Counts from 0: 2 means that gifts 1 and 2 are taken and Day(3) is next.
        Prefs::SetInt("CurrentGiftCollected", nextGift);
    }
};

TEST_F(DailyBonusSceneTest, CollectingTheFirstGiftPaysItMarksItAndStartsTheClock) {
    LaunchMenuAt(Local(23, 8, 0, 0));
    // Read before Offered() moves the clock on; the collection below overwrites it with its own
    // moment.
    EXPECT_EQ(Prefs::GetString("LoginDayTime"), "2026-12-23T08:00:00") << "stored at once, in the fixed form";
    ASSERT_TRUE(Offered());
    Press(Day(1));
    EXPECT_EQ(Constants::GetTotalCash(), 100);
    EXPECT_EQ(TextAt(Menu("totalCash")), "100");
    EXPECT_TRUE(Shown(Mark(0)));
    EXPECT_FALSE(Pressable(Day(1)));
    EXPECT_EQ(Prefs::GetInt("CurrentGiftCollected"), 1);
    EXPECT_TRUE(Prefs::HasKey("HasLogin"));
    // ElementsAre wants exactly these events in this order, so an extra or repeated one fails too.
    EXPECT_THAT(scenetest::SentEvents(), ElementsAre("login", "MainMenu", "DailyBonusDay1Collected"));
    EXPECT_EQ(Prefs::GetString("LoginDayTime"), "2026-12-23T08:00:01") << "the moment of collection";
    driver.RunSeconds(2.5f);
    EXPECT_EQ(Lookup(Menu("DailyBonus/RewardImages[0]/CoinsEffect")), nullptr) << "the coins go after 2 s";

    // Starts from the prefs the collection above left behind: twelve hours on, nothing is due.
    LaunchMenuAt(Local(23, 20, 0, 0));
    EXPECT_FALSE(Offered());
}

TEST_F(DailyBonusSceneTest, TheNextGiftIsDueOnlyMoreThanTwentyFourHoursAfterTheLastOne) {
    // The last gift was taken on the 23rd at 08:00:00. Exactly 24 hours later is still too early,
    // one second more is enough. The launch time decides: in the second case the clock passes
    // 08:00:00 while Offered() runs, and still nothing comes up.
    const struct {
        DateTime now;
        bool offered;
    } cases[] = {
        {Local(24, 7, 59, 59), false},
        {Local(24, 8, 0, 0), false},
        {Local(24, 8, 0, 1), true},
        {Local(30, 8, 0, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToIsoString());
        // Written anew for each case, so that no case depends on what the one before it stored.
        CollectedBefore("2026-12-23T08:00:00", 2);
        LaunchMenuAt(c.now);
        EXPECT_EQ(Offered(), c.offered);
        if (!c.offered) continue;
        EXPECT_TRUE(Pressable(Day(3))) << "missed days skip no gift";
        EXPECT_TRUE(Shown(Mark(1)));
        EXPECT_FALSE(Shown(Mark(2)));
    }
}

TEST_F(DailyBonusSceneTest, AfterTheSeventhGiftTheCalendarStartsAgainWithoutMarks) {
    // Index 6 is the seventh gift; collecting it wraps the stored index to 0 instead of going on
    // to 7.
    CollectedBefore("2026-12-20T08:00:00", 6);
    LaunchMenuAt(Local(23, 8, 0, 0));
    ASSERT_TRUE(Offered());
    Press(Day(7));
    EXPECT_EQ(Prefs::GetInt("CurrentGiftCollected"), 0);
    EXPECT_EQ(Constants::GetTotalCash(), 500);

    // Just under 25 hours after the collection at 08:00:01 the day before, so the first gift is
    // due again.
    LaunchMenuAt(Local(24, 9, 0, 0));
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(Pressable(Day(1)));
    for (int i = 0; i < CheckDailyBonuns::kDays; ++i) EXPECT_FALSE(Shown(Mark(i))) << "day " << i + 1;
}

TEST_F(DailyBonusSceneTest, AStoredTimeThatCannotBeReadCountsAsDueAndIsReplacedOnCollection) {
    for (const char* stored : {"23/12/2026 08:00:00", "", "2026-13-40T99:00:00"}) {
        SCOPED_TRACE(stored);
        // Without this the warning of an earlier case could still be in the log.
        engine::Log::Clear();
        CollectedBefore(stored, 0);
        LaunchMenuAt(Local(23, 8, 0, 0));
        EXPECT_TRUE(engine::Log::Contains(
            "The daily bonus time \"" + std::string(stored) + "\" cannot be read; the next gift counts as due",
            engine::LogLevel::Warning));
        ASSERT_TRUE(Offered());
        Press(Day(1));
        EXPECT_TRUE(CheckDailyBonuns::LoginDayTime().has_value());
    }
}

TEST_F(DailyBonusSceneTest, TheCalendarOpenedOutsideAnOfferHasNothingToCollect) {
    // Three gifts taken, the last an hour before the launch. Gift 4 is next but not yet due, so
    // its button must stay dead as well when the player opens the calendar by hand.
    CollectedBefore("2026-12-23T07:00:00", 3);
    LaunchMenuAt(Local(23, 8, 0, 0));
    ASSERT_FALSE(Offered());
    Press("UIController.DailyBonusBtnClicked()");
    ASSERT_TRUE(Shown(Menu("DailyBonus")));
    for (int n = 1; n <= CheckDailyBonuns::kDays; ++n) EXPECT_FALSE(Pressable(Day(n)));
    EXPECT_TRUE(Shown(Mark(2)));
    Press("DailyBonusUiController.ClosePress()");
    EXPECT_FALSE(Shown(Menu("DailyBonus")));
}

TEST_F(DailyBonusSceneTest, LeavingTheMenuWithinTheSecondDropsTheOffer) {
    LaunchMenuAt(Local(23, 8, 0, 0));
    engine::SceneManager::LoadScene("GamePlay");
    // Runs past the moment at which the calendar would have come up, so a leftover offer would
    // show itself here.
    driver.RunSeconds(1.5f);
    EXPECT_EQ(Lookup(Menu("DailyBonus")), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
}

}  // namespace

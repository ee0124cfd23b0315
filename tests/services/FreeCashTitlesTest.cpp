/*
 * Checks how the free-cash pop-up types its titles, shows one sub-panel at a time, and ends and
 * stores its countdown on closing. Titles grow with game time, so the tests step through short
 * frames and compare the visible text with a prefix of the full message. Closing a sub-panel
 * leaves the pop-up alive, while closing the main panel ends it a frame later. Anything needed
 * from the pop-up therefore has to be read before that frame.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/services/FreeCashFixture.h"

namespace {

using engine::Prefs;

using FreeCashTitlesTest = servicestest::FreeCashFixture;

// Half the time of one character, so a test can also look between two characters.
constexpr float kTenth = 0.1f;

TEST_F(FreeCashTitlesTest, ATitleIsTypedOneCharacterEveryFifthOfASecondOfGameTime) {
    FreeCashPanel& cash = Open();
    cash.OpenPanel("VideoCashPanel");
    const std::string message = "Watch video to earn \n100 Cash";
    ASSERT_EQ(cash.tempMsg, message);
    // Runs one step beyond the last character, to show that the finished title then stays as it
    // is.
    for (std::size_t typed = 0; typed <= message.size(); ++typed) {
        EXPECT_EQ(Title("VideoCashPanel"), message.substr(0, typed)) << "at " << 0.2 * typed << " s";
        Pass(kTenth, kTenth);
        EXPECT_EQ(Title("VideoCashPanel"), message.substr(0, typed)) << "a tenth later";
        Pass(kTenth, kTenth);
    }
    EXPECT_EQ(Title("MainPanel"), "Free Cash");
}

TEST_F(FreeCashTitlesTest, ClosingASubPanelStopsTheTypingOfEveryTitle) {
    FreeCashPanel& cash = Open();
    cash.OpenPanel("VideoCashPanel");
    Pass(1.0, kTenth);
    ASSERT_EQ(Title("VideoCashPanel"), "Watch");
    const std::string mainTitle = Title("MainPanel");
    // The main title has to be unfinished here. If it were complete, its standing still later
    // would prove nothing.
    ASSERT_LT(mainTitle.size(), std::string("Free Cash").size());
    cash.ClosePanel("VideoCashPanel");
    EXPECT_FALSE(PanelShown("VideoCashPanel"));
    Pass(3.0, kTenth);
    EXPECT_EQ(Title("VideoCashPanel"), "Watch");
    EXPECT_EQ(Title("MainPanel"), mainTitle);
    EXPECT_TRUE(popUp) << "only the main panel's closing ends the pop-up";
}

TEST_F(FreeCashTitlesTest, OpeningASubPanelAgainTypesItsTitleAfreshAndOnlyOnce) {
    FreeCashPanel& cash = Open();
    cash.OpenPanel("VideoCashPanel");
    // Stops a tenth of a second before the first typing's sixth character at 1.2 seconds. A typing
    // left running would therefore write in the next step, while the new one waits two.
    Pass(1.1, kTenth);
    cash.OpenPanel("VideoCashPanel");
    EXPECT_EQ(Title("VideoCashPanel"), "");
    Pass(kTenth, kTenth);
    EXPECT_EQ(Title("VideoCashPanel"), "") << "the first typing, due a character now, was cancelled";
    Pass(kTenth, kTenth);
    EXPECT_EQ(Title("VideoCashPanel"), "W");
}

TEST_F(FreeCashTitlesTest, ATitleIsTypedInWholeCharacters) {
    FreeCashPanel& cash = Open();
    FreeCashPanel::PanelSystem& entry = Entry("TapjoyPanel");
    cash.StartRoutine(entry.typeMessage("5 \xE2\x82\xAC"));  // "5 " and the euro sign
    // The euro sign is three bytes in UTF-8, and a title cut between them would be invalid text,
    // so all three have to appear in one step.
    for (const char* shown : {"", "5", "5 ", "5 \xE2\x82\xAC"}) {
        EXPECT_EQ(entry.TitleMsg->text(), shown);
        Pass(0.2, kTenth);
    }
}

TEST_F(FreeCashTitlesTest, OpeningASubPanelHidesTheOthersButNeverTheMainPanel) {
    FreeCashPanel& cash = Open();
    for (const char* name : kSubPanels) {
        cash.OpenPanel(name);
        for (const char* other : kSubPanels) EXPECT_EQ(PanelShown(other), std::string(other) == name) << name;
        EXPECT_TRUE(PanelShown("MainPanel")) << name;
    }
    // An unknown name still hides the open sub-panel and empties the message; closing an unknown
    // name, further down, changes nothing.
    cash.OpenPanel("NoSuchPanel");
    for (const char* other : kSubPanels) EXPECT_FALSE(PanelShown(other));
    EXPECT_EQ(cash.tempMsg, "");
    EXPECT_TRUE(PanelShown("MainPanel"));
    cash.OpenPanel("TapjoyPanel");
    EXPECT_EQ(cash.tempMsg, "Complete offers to earn \n Free Gold");
    cash.ClosePanel("NoSuchPanel");
    EXPECT_TRUE(PanelShown("TapjoyPanel"));
    Pass(kFrame);
    EXPECT_TRUE(popUp);
}

TEST_F(FreeCashTitlesTest, TheOfferWallIsShownAndHiddenWhenThereIsOne) {
    FreeCashPanel& cash = Open();
    cash.TJPanel(true);
    EXPECT_TRUE(cash.TapJoyPanel->activeSelf());
    cash.TJPanel(false);
    EXPECT_FALSE(cash.TapJoyPanel->activeSelf());
    // The reference reads as empty once the object is gone, and the call after that has to cope
    // with it.
    engine::GameObject::Destroy(*cash.TapJoyPanel);
    Pass(kFrame);
    cash.TJPanel(true);
    EXPECT_FALSE(cash.TapJoyPanel);
}

TEST_F(FreeCashTitlesTest, ClosingTheMainPanelFiresInAndEndsThePopUp) {
    FreeCashPanel& cash = Open();
    // Taken before the closing, and its trigger is read before the next frame, because the pop-up
    // ends in that frame.
    engine::Animator& animator = *cash.anim;
    cash.ClosePanel("MainPanel");
    EXPECT_TRUE(animator.IsTriggerSet("In"));
    Pass(kFrame);
    EXPECT_FALSE(popUp);

    Open(false);
    popUp->ClosePanel("MainPanel");
    Pass(kFrame);
    EXPECT_FALSE(popUp) << "without an animator too";
}

TEST_F(FreeCashTitlesTest, ClosingStampsTheCountdownOnlyWhileItRuns) {
    Open();
    const std::string firstStamp = Prefs::GetString("LastGameTime");
    Pass(5.0);
    Close();
    EXPECT_EQ(Prefs::GetString("LastGameTime"), firstStamp) << "nothing runs while the cash can be collected";
    EXPECT_EQ(Prefs::GetFloat("RewardTimer"), 1800.0f);

    // An hour is longer than the 1800 seconds stored, so this opening offers a collection and a
    // countdown can start.
    Later(3600.0);
    Open().CollectTimerReward();
    Pass(60.0, 1.0f / 3.0f);
    // Both expected values are read before the closing. The preference is a float, hence the cast
    // when comparing it with the double.
    const double left = popUp->rewardTime;
    const std::string closedAt = Binary(engine::Clock::now());
    popUp->ClosePanel("MainPanel");
    EXPECT_EQ(Prefs::GetString("LastGameTime"), closedAt);
    EXPECT_EQ(Prefs::GetFloat("RewardTimer"), static_cast<float>(left));
    EXPECT_NEAR(left, 1740.0, 0.1);
}

}  // namespace

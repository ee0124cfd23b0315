// The outside services as a player meets them, played through scenario text: interstitials
// around the menus and the level end, rewarded videos that unlock, and the rate prompt.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "progress/StoreAddresses.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

using Json = nlohmann::json;
using scenetest::Pressable;
using scenetest::Shown;
using scenetest::TextAt;

// Adds nothing to ScenarioPlay but a name for the suite. Each test plays a script, checks the exit
// status, then reads the named dumps the script took along the way, so a dump shows the game at
// that point of the script and not at its end.
class AdsScenarioTest : public scenetest::ScenarioPlay {};

// Ends in a slash so that a screen's name can follow directly: Network("interstitial") gives
// "/AdsManager/LocalAdNetwork/interstitial".
constexpr const char* kNetwork = "/AdsManager/LocalAdNetwork/";
constexpr const char* kRatePrompt = "/GamePlay_Panel/Canvas/RateUsPopUp";

// Through the splash into the main menu.
constexpr const char* kToTheMenu = "start\nwait 7.2\n";
// The Play press of level 1 in the menu, which asks for an interstitial.
constexpr const char* kPlayPress =
    "press LevelSelection.LevelsClick(1)\nframes 1\npress LevelSelection.PlayBtnClicked()\nframes 1\n";

// One side has to be a std::string first, since two C strings cannot be joined with +.
std::string Network(const char* rest) { return std::string(kNetwork) + rest; }

// An event matches only as a whole: its name and all its parameters, in order. Where it stands in
// the list and how often it was sent do not matter. The dump must hold "events", because a const
// Json may not be indexed by a key it lacks.
bool HasEvent(const Json& dump, const Json& event) {
    for (const Json& sent : dump["events"])
        if (sent == event) return true;
    return false;
}

// From the menu into level `level` of mode 1 (opened up to there), ridden to the level
// clear panel: the intro skipped, fast along the course after the countdown, slow into the
// station.
std::string WinLevel(int level) {
    // The piece begins with its own start of the menu and ends in a newline, so several can be
    // joined in one script. Preferences stored by an earlier piece still hold in the next, which
    // the rate prompt tests rely on. The waits are tuned to the two speeds: changing a speed means
    // finding new waits, or the dump after it misses the level clear panel.
    const std::string n = std::to_string(level);
    return "pref int MissionMode_1 " + n +
           "\nstart MainMenu\nframes 1\npress LevelSelection.LevelsClick(" + n +
           ")\nframes 1\npress LevelSelection.PlayBtnClicked()\nframes 1\n"
           "press VehicleSelection.ContinueBtnClicked()\nwait 2\npress Loading_.ContinueBtnClicked()\nframes 3\n"
           "press Task_1.Skip_Button()\nwait 3\nspeed 9\nwait 29\nspeed 5\nwait 14\n";
}

TEST_F(AdsScenarioTest, AnInterstitialClosedByThePlayerIsFollowedByTwoLoadRequests) {
    // The wait of 2.1 s outlasts the loader but leaves the ad open; the 1.2 s after close-ad leave
    // time for the load request that follows the closing.
    const scenetest::ScenarioResult run = Play(std::string(kToTheMenu) + "dump menu\n" + kPlayPress +
                                               "dump shown\nwait 2.1\ndump loaderGone\nclose-ad\nwait 1.2\n"
                                               "dump closed\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json& menu = run.At("menu");
    EXPECT_EQ(menu["ads"]["interstitialRequests"], 1);
    EXPECT_TRUE(menu["ads"]["banner"]);
    EXPECT_EQ(menu["events"][0], Json::array({"login"}));

    const Json& shown = run.At("shown");
    EXPECT_EQ(shown["ads"]["interstitialsShown"], 1);
    EXPECT_TRUE(Shown(shown, Network("interstitial")));
    // The close button has to work while the loader is still up, as both are on screen in this
    // dump.
    EXPECT_TRUE(Pressable(shown, "LocalAdNetwork.CloseAd()"));
    EXPECT_TRUE(Shown(shown, "/Canvas/AdLoader"));
    EXPECT_EQ(TextAt(shown, "/Canvas/AdLoader/overlay/message"), "Loading ad...");
    EXPECT_FALSE(Shown(run.At("loaderGone"), "/Canvas/AdLoader"));
    EXPECT_TRUE(Shown(run.At("loaderGone"), Network("interstitial"))) << "the ad stays until it is closed";

    const Json& closed = run.At("closed");
    EXPECT_FALSE(Shown(closed, Network("interstitial")));
    EXPECT_EQ(closed["ads"]["interstitialRequests"], 3) << "one after it showed, one after it closed";
    EXPECT_EQ(closed["ads"]["interstitialsShown"], 1);
}

// Leaving an even level for the menu brings up the remove-ads offer (behind the interstitial
// of the way home); its video, watched to the end, turns interstitials off until the menu
// next starts.
TEST_F(AdsScenarioTest, TheRemoveAdsVideoTurnsInterstitialsOffUntilTheMenuStartsAgain) {
    // Two interstitials have to be closed before the offer can be looked at: the one of the level
    // end and the one of the way home. The same Play press is then made twice, once with the
    // reward granted and once after a restart through the splash, so the two dumps differ only by
    // what the restart resets.
    const scenetest::ScenarioResult run =
        Play(WinLevel(2) + "close-ad\npress BaseUI.Home()\nwait 2.2\nclose-ad\ndump offer\n"
                           "press DialogBox.PositiveButtonCallBack()\nframes 1\ndump watching\nreward\nframes 1\n"
                           "dump granted\nwait 1.2\n" + kPlayPress + "dump adFree\n"
                           "restart\nwait 7.2\n" + kPlayPress + "dump adsAgain\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json& offer = run.At("offer");
    EXPECT_EQ(offer["scene"], "MainMenu");
    EXPECT_TRUE(Shown(offer, "/Canvas/RemoveAdsPopUp"));
    EXPECT_EQ(TextAt(offer, "/Canvas/RemoveAdsPopUp/frame/headingText"), "Want to remove ads?");
    const Json& watching = run.At("watching");
    EXPECT_TRUE(Shown(watching, Network("rewardedVideo")));
    EXPECT_EQ(watching["prefs"]["RemoveAds"], "false") << "not before the video's end";
    EXPECT_EQ(run.At("granted")["prefs"]["RemoveAds"], "true");

    const Json& adFree = run.At("adFree");
    // Compared with the count at the grant and not with a fixed number, so that only the Play
    // press in between is judged.
    EXPECT_EQ(adFree["ads"]["interstitialsShown"], run.At("granted")["ads"]["interstitialsShown"]);
    EXPECT_FALSE(Shown(adFree, Network("interstitial")));
    EXPECT_TRUE(scenetest::UiAt(adFree, "/Canvas/AdLoader").empty()) << "no loader either";
    // Shows that the Play press did go through; without this, a press that had no effect would
    // pass for one without an ad.
    EXPECT_TRUE(HasEvent(adFree, Json::array({"LoadingGamePlay"})));

    const Json& adsAgain = run.At("adsAgain");
    EXPECT_EQ(adsAgain["prefs"]["RemoveAds"], "false");
    // The count begins anew with the restart: two ads were closed before it, yet only the one of
    // the last Play press is counted here.
    EXPECT_EQ(adsAgain["ads"]["interstitialsShown"], 1);
}

TEST_F(AdsScenarioTest, TheVideosOfUnlockAllAndOfASkinUnlockWhenTheyPlayToTheirEnd) {
    // The two videos end in different ways. The first is cut short by the reward command, the
    // second is left to run for 5.1 s, just past its countdown of 5 s.
    const scenetest::ScenarioResult run =
        Play(std::string(kToTheMenu) + "press UIController.UnlockAll(unlock_all)\nwait 1\ndump playing\n"
                                       "reward\nframes 1\ndump unlocked\n"
                                       "press UIController.StoreBtnClicked()\nframes 1\n"
                                       "press SkinStoreManger.NextBtnClick()\nframes 1\n"
                                       "press SkinStoreManger.OnBuy_Clicked()\nwait 5.1\ndump skin\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json& playing = run.At("playing");
    EXPECT_TRUE(Shown(playing, Network("rewardedVideo")));
    // One second of the five has passed: 5 - 1 = 4.
    EXPECT_EQ(TextAt(playing, Network("rewardedVideo/countdown")), "Reward in 4 s");
    // Read with a default, since the key may not be stored yet and indexing a const Json by an
    // absent key is not allowed.
    EXPECT_EQ(playing["prefs"].value("unlock_all", 0), 0) << "not before the video's end";

    const Json& unlocked = run.At("unlocked");
    EXPECT_EQ(unlocked["prefs"]["unlock_all"], 1);
    EXPECT_FALSE(Shown(unlocked, "/Canvas/UIController/unlockAllBtn"));
    EXPECT_TRUE(HasEvent(unlocked, Json::array({"UnLock All Purchase Successful"})));

    const Json& skin = run.At("skin");
    // One video for unlocking everything and one for the skin; a single press of Next leads to the
    // second skin, hence rc_2 and the 2 in "Owned".
    EXPECT_EQ(skin["ads"]["rewardedShown"], 2);
    EXPECT_EQ(skin["prefs"]["rc_2"], "Purchased") << "the video ran out its countdown";
    EXPECT_EQ(skin["prefs"]["Owned"], 2);
    EXPECT_TRUE(HasEvent(skin, Json::array({"Roller Coaster 2 Purchase Successful"})));
}

TEST_F(AdsScenarioTest, ARewardWhoseMenuIsGoneIsNotGiven) {
    // The video is started in the menu and left open while the presses go on into the ride, so the
    // reward arrives when the menu that asked for it no longer exists.
    const scenetest::ScenarioResult run =
        Play(std::string(kToTheMenu) + "press UIController.UnlockAll(unlock_all)\nframes 1\n" + kPlayPress +
             "press VehicleSelection.ContinueBtnClicked()\nwait 2\npress Loading_.ContinueBtnClicked()\nframes 3\n"
             "dump away\nreward\nframes 1\ndump rewarded\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Makes sure the menu really was left before the reward came; otherwise the checks below would
    // prove nothing.
    EXPECT_EQ(run.At("away")["scene"], "GamePlay");
    const Json& rewarded = run.At("rewarded");
    EXPECT_EQ(rewarded["prefs"].value("unlock_all", 0), 0);
    // Looks for a log entry that is exactly this text, not one that merely contains it.
    EXPECT_NE(std::find(rewarded["log"].begin(), rewarded["log"].end(), "Reward not given"), rewarded["log"].end())
        << rewarded["log"];
}

TEST_F(AdsScenarioTest, WithoutFillUnlockAllShowsNoVideoAndIsNotRewarded) {
    // The answer is set before the start so that the first load requests already go unfilled. The
    // reward command comes last because it fails the script; the dump taken before it can still be
    // read.
    const scenetest::ScenarioResult refused = Play(std::string("ads nofill\n") + kToTheMenu +
                                                   "press UIController.UnlockAll(unlock_all)\nframes 1\n"
                                                   "dump pressed\nreward\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("no rewarded video is showing"), std::string::npos) << refused.errors;
    const Json& pressed = refused.At("pressed");
    EXPECT_EQ(pressed["ads"]["rewardedShown"], 0);
    EXPECT_FALSE(pressed["ads"]["banner"]) << "no banner fills either";
    EXPECT_EQ(pressed["prefs"].value("unlock_all", 0), 0);
    EXPECT_EQ(pressed["prefs"]["StandInAdAnswers"], "nofill");
}

// A refused command ends the run with status 1 and says why. The reason is searched for as a part
// of the errors, so "start" is enough for the last case, where no game was started.
TEST_F(AdsScenarioTest, TheAdCommandsRefuseWhatCannotBeDone) {
    const struct {
        const char* script;
        const char* why;
    } cases[] = {
        {"ads plenty\n", "'plenty' is none of fill, nofill, fail"},
        {"start\nclose-ad\n", "no interstitial is showing"},
        {"start\nreward\n", "no rewarded video is showing"},
        {"reward\n", "start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Ends the game left running by the case before; the last script depends on there being
        // none.
        session.Stop();
        const scenetest::ScenarioResult run = Play(c.script);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.why), std::string::npos) << run.errors;
    }
}

TEST_F(AdsScenarioTest, TheRatePromptFollowsOddLevelsOnly) {
    // Both levels are played in one script, the even one first, so its dump is taken before any
    // prompt could have come up.
    const scenetest::ScenarioResult run = Play(WinLevel(2) + "dump even\n" + WinLevel(3) + "dump odd\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json& even = run.At("even");
    // The prompt belongs to the level end, so its absence counts only once the level clear panel
    // is up.
    ASSERT_TRUE(Shown(even, "/GamePlay_Panel/Canvas/levelClearPanel"));
    EXPECT_TRUE(scenetest::UiAt(even, kRatePrompt).empty());
    EXPECT_TRUE(even["ads"]["banner"]) << "the ride shows the banner";
    EXPECT_TRUE(HasEvent(even, Json::array({"Start_Level_02"})));
    const Json& odd = run.At("odd");
    ASSERT_TRUE(Shown(odd, "/GamePlay_Panel/Canvas/levelClearPanel"));
    EXPECT_TRUE(Shown(odd, kRatePrompt));
    EXPECT_EQ(TextAt(odd, std::string(kRatePrompt) + "/frame/headingText"), "Will you Rate Us?");
    // Has to match to the letter, the space at the end of the name included.
    EXPECT_TRUE(HasEvent(odd, Json::array({"DailogBox ", "Will you Rate Us?", 0})));
    EXPECT_GE(odd["ads"]["interstitialsShown"], 1) << "the level end asks for an interstitial too";
}

TEST_F(AdsScenarioTest, TheRatePromptDeclinedComesBackAndAcceptedNeverDoes) {
    // The same odd level is won three times, so only the stored answer can make the prompt differ
    // from one win to the next.
    const scenetest::ScenarioResult run =
        Play(WinLevel(3) + "press DialogBox.NegativeButtonCallBack()\nframes 1\ndump declined\n" + WinLevel(3) +
             "dump again\npress DialogBox.PositiveButtonCallBack()\nframes 1\ndump accepted\n" + WinLevel(3) +
             "dump never\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(scenetest::UiAt(run.At("declined"), kRatePrompt).empty());
    // Declining writes no key at all, which is what lets the prompt return.
    EXPECT_FALSE(run.At("declined")["prefs"].contains("RateUsClicked"));
    EXPECT_TRUE(Shown(run.At("again"), kRatePrompt));
    const Json& accepted = run.At("accepted");
    EXPECT_EQ(accepted["prefs"]["RateUsClicked"], "true");
    // Compares the whole list: the store page was opened once and no other address was.
    EXPECT_EQ(accepted["urls"], Json::array({StoreAddresses::DetailsPageOf(engine::Application::identifier())}));
    const Json& never = run.At("never");
    ASSERT_TRUE(Shown(never, "/GamePlay_Panel/Canvas/levelClearPanel"));
    EXPECT_TRUE(scenetest::UiAt(never, kRatePrompt).empty());
}

}  // namespace

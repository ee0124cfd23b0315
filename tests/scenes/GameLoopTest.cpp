/*
 * Plays whole rounds of the game from scripts: through the menus, into a level, along the track to
 * the level-clear panel, and on from there by each of its buttons. The scripts are joined from a
 * part that reaches a level and a part that rides it, and the ride relies on the first part
 * stopping at the level's intro. Their "dump" steps leave JSON pictures of scene, screen, prefs
 * and statics, which the tests compare once the run is over. Waits and speeds are tuned to these
 * levels, so a change to a course or to its timing can break the tests.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/MeshRenderer.h"
#include "ride/TrackCart.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

using Json = nlohmann::json;
using scenetest::Pressable;
using scenetest::Shown;
using scenetest::TextAt;
using GameLoopTest = scenetest::ScenarioPlay;

// A player with level 2 open and cash for one colour: from the splash through the menus,
// painting the coaster green, into level 2 ridden to its end (fast along the course, slow
// into the station). A tap is one frame.
constexpr const char* kToTheEndOfLevelTwo = R"(
pref int MissionMode_1 2
pref int TotalCash 2000
start
wait 5.9
dump splash
wait 0.2
dump menu
press UIController.PressedMissionMode(1)
frames 1
press LevelSelection.LevelsClick(2)
frames 1
press LevelSelection.PlayBtnClicked()
frames 1
press VehicleSelection.ColorBuyBtnClicked(2)
frames 1
press PurchasingPopUp.YesBtnClicked()
frames 1
press VehicleSelection.ColorClicked(2)
frames 1
dump vehicles
press VehicleSelection.ContinueBtnClicked()
frames 1
dump loading
wait 2
press Loading_.ContinueBtnClicked()
frames 3
dump intro
)";

// The level now starting ridden to its end: the intro skipped, fast along the course after
// the countdown and slow into the station. Level 2's panel is up at the end, before its
// time runs out behind it; level 3's panel takes two seconds more.
constexpr const char* kRideToTheEnd = R"(
press Task_1.Skip_Button()
wait 3
speed 9
wait 29
speed 5
wait 12
dump end
)";

// Straight from the menu into level `level` of mode 1, opened up to there.
std::string FromTheMenuIntoLevel(int level) {
    // Starting at MainMenu skips the splash. The pref holds the highest level open, so setting it
    // to `level` makes that level's button pressable. No colour is bought on the way, so no cash
    // is needed. The text ends with the ride, whose last step is the dump named "end"; callers
    // append their own steps after it.
    const std::string n = std::to_string(level);
    return "pref int MissionMode_1 " + n + "\nstart MainMenu\nframes 1\npress LevelSelection.LevelsClick(" + n +
           ")\nframes 1\npress LevelSelection.PlayBtnClicked()\nframes 1\n"
           "press VehicleSelection.ContinueBtnClicked()\nwait 2\npress Loading_.ContinueBtnClicked()\nframes 3\n" +
           kRideToTheEnd;
}

TEST_F(GameLoopTest, TheSplashLeadsThroughTheMenusIntoARideThatEndsOnTheLevelClearPanel) {
    const scenetest::ScenarioResult run = Play(std::string(kToTheEndOfLevelTwo) + kRideToTheEnd);
    ASSERT_EQ(run.status, 0) << run.errors;

    // The two dumps are taken 5.9 and 6.1 seconds after the start, on either side of the change of
    // scene.
    EXPECT_EQ(run.At("splash")["scene"], "Splash");
    const Json menu = run.At("menu");
    EXPECT_EQ(menu["scene"], "MainMenu") << "the menu follows six seconds of splash";
    EXPECT_TRUE(Pressable(menu, "LevelSelection.LevelsClick(2)"));
    // MissionMode_1 is 2 at this point, so level 3 is still locked; the ride below opens it.
    EXPECT_FALSE(Pressable(menu, "LevelSelection.LevelsClick(3)"));

    const Json vehicles = run.At("vehicles");
    // The colour cost all of the 2000 the script began with. Buying and choosing are separate
    // presses, and the next check covers the choosing.
    EXPECT_EQ(vehicles["prefs"]["TotalCash"], 0);
    EXPECT_EQ(vehicles["prefs"]["SelectedVehicleColor"], 2);
    EXPECT_TRUE(Pressable(vehicles, "VehicleSelection.ContinueBtnClicked()"));
    const Json loading = run.At("loading");
    EXPECT_TRUE(Shown(loading, "/Canvas/UIController/CoasterPanel/loadingPanel"));
    // Taken one frame after the panel opened; the script then waits two seconds before it presses
    // the button.
    EXPECT_FALSE(Pressable(loading, "Loading_.ContinueBtnClicked()")) << "not before the bar is full";

    const Json intro = run.At("intro");
    EXPECT_EQ(intro["scene"], "GamePlay");
    EXPECT_EQ(intro["statics"]["SelectedLevel"], 2);
    EXPECT_TRUE(intro["cart"]["onTrack"]);
    // Looks at the live objects instead of a dump: the scene is still loaded after the script's
    // last step, and a dump is not asked for the cart's material here.
    const auto* cart = engine::FindObjectOfType<Velocor::Track::TrackCart>(true);
    ASSERT_NE(cart, nullptr);
    const engine::Transform* body = cart->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    const engine::MaterialPtr& look = body->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(look->name, "ClassicBody");
    // The colour shows in the texture alone; the material keeps the name ClassicBody.
    EXPECT_EQ(look->mainTexture()->name, "CoasterGreen") << "the cart wears the colour chosen in the menu";

    const Json end = run.At("end");
    EXPECT_TRUE(Shown(end, "/GamePlay_Panel/Canvas/levelClearPanel"));
    EXPECT_FALSE(end["statics"]["isPlayerDieOnce"]);
    // The level reached moves from 2 to 3 in the prefs, while the level being played is a static
    // of its own.
    EXPECT_EQ(end["prefs"]["MissionMode_1"], 3) << "clearing level 2 opens level 3";
}

// Each button of the level-clear panel, pressed after the ride above: Next, like Home,
// goes back to the menu.
TEST_F(GameLoopTest, TheLevelClearPanelLeadsToTheMenuOrRidesTheLevelAgain) {
    // SelectedLevel stays at 2 in each case: even Next only returns to the menu and does not pick
    // level 3. The remove-ads offer is asked for by the two buttons that lead to the menu, not by
    // Replay.
    const struct {
        const char* button;
        const char* scene;
        int level;       // SelectedLevel afterwards
        bool removeAds;  // whether the remove-ads offer is asked for
    } cases[] = {{"BaseUI.Home()", "MainMenu", 2, true},
                 {"BaseUI.Replay()", "GamePlay", 2, false},
                 {"LevelCompleteUI.NextPressed()", "MainMenu", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button gets an empty store. The script buys colour 2, and a purchase kept from the
        // round before would change what its presses do.
        engine::SettingsStore fresh;
        engine::Prefs::Use(fresh);
        const scenetest::ScenarioResult run =
            Play(std::string(kToTheEndOfLevelTwo) + kRideToTheEnd + "press " + c.button + "\nwait 2\ndump after\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        const Json after = run.At("after");
        EXPECT_EQ(after["scene"], std::string(c.scene));
        EXPECT_EQ(after["statics"]["SelectedLevel"], c.level);
        EXPECT_EQ(after["statics"]["show"], c.removeAds) << "an even level's end asks for the remove-ads offer";
        // The order matters: the session ends while its own store is still in use, and only then
        // do the prefs go back to the fixture's store, before `fresh` goes out of scope at the end
        // of the round.
        session.Stop();
        engine::Prefs::Use(store);
    }
}

TEST_F(GameLoopTest, ARestartKeepsTheProgressAndForgetsTheRun) {
    // The 6.2 seconds after the restart outlast the six seconds of splash, so the dump shows the
    // menu.
    const scenetest::ScenarioResult run = Play(std::string(kToTheEndOfLevelTwo) + kRideToTheEnd +
                                               "press BaseUI.Home()\nwait 2\nrestart\nwait 6.2\ndump restarted\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json restarted = run.At("restarted");
    EXPECT_EQ(restarted["scene"], "MainMenu");
    // Compares the whole object, so a static that is added, dropped or left at its value from the
    // run fails here. SelectedLevel, for one, is back at 1 although level 2 was ridden.
    EXPECT_EQ(restarted["statics"],
              Json::parse(R"({"SelectedMissionMode": 1, "SelectedLevel": 1, "LevelStar": 1, "ex": 0, "fr": 0,
                              "isPause": false, "isPlayerDieOnce": false, "show": false})"));
    // What the prefs hold outlives the restart: the level opened, the colour bought and the colour
    // chosen.
    EXPECT_EQ(restarted["prefs"]["MissionMode_1"], 3);
    EXPECT_EQ(restarted["prefs"]["Color_2"], 1);
    EXPECT_EQ(restarted["prefs"]["SelectedVehicleColor"], 2);
    EXPECT_TRUE(Pressable(restarted, "LevelSelection.LevelsClick(3)"));
}

TEST_F(GameLoopTest, ClearingTheLuckyLevelOpensItsBonusOnceAndTheMenuAnnouncesTheNextOne) {
    // Level 3 is the first lucky level. Its panel comes up two seconds later than level 2's, hence
    // the extra wait after the ride before the first dump.
    const scenetest::ScenarioResult run =
        Play(FromTheMenuIntoLevel(3) + "wait 2\ndump cleared\npress GameStatePanel.bonusClick()\nframes 1\n"
                                       "dump awarded\npress GameStatePanel.disableCongratsPanel()\nframes 1\n"
                                       "dump closed\npress BaseUI.Home()\nwait 3\ndump menu\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string lucky = "/GamePlay_Panel/Canvas/levelClearPanel/GameStatePanel/";
    const Json cleared = run.At("cleared");
    ASSERT_TRUE(Shown(cleared, "/GamePlay_Panel/Canvas/levelClearPanel"));
    EXPECT_EQ(TextAt(cleared, lucky + "ref_BonusText"), "on Level: 3");
    EXPECT_TRUE(Pressable(cleared, "GameStatePanel.bonusClick()"));
    EXPECT_FALSE(Shown(cleared, lucky + "ref_Bonus_btn/ref_Locker"));

    const Json awarded = run.At("awarded");
    // Taken as the difference between two dumps, so cash that was there before the bonus does not
    // count. The award may be any of three amounts, so the message below is checked against the
    // amount really paid.
    const int award = awarded["prefs"]["TotalCash"].get<int>() - cleared["prefs"]["TotalCash"].get<int>();
    EXPECT_TRUE(award == 100 || award == 150 || award == 200) << award;
    EXPECT_TRUE(Shown(awarded, "/GamePlay_Panel/Canvas/levelClearPanel/ref_congratsPanel"));
    EXPECT_EQ(TextAt(awarded, "/GamePlay_Panel/Canvas/levelClearPanel/ref_congratsPanel/ref_bonusMsg"),
              "You have been awarded with " + std::to_string(award) + " Gold");

    const Json closed = run.At("closed");
    // The bonus of level 3 is stored under index 0. Once it is taken, the panel names level 6 as
    // the next and its button no longer works.
    EXPECT_EQ(closed["prefs"]["luckyLevelStatus0"], 1);
    // The capital "On" is part of the check: the label reads "on Level: 3" before the bonus is
    // taken, and the menu's label below is in lower case again.
    EXPECT_EQ(TextAt(closed, lucky + "ref_BonusText"), "On Level: 6");
    EXPECT_FALSE(Pressable(closed, "GameStatePanel.bonusClick()"));
    EXPECT_EQ(closed["prefs"]["TotalCash"], awarded["prefs"]["TotalCash"]) << "the award is paid once";

    const Json menu = run.At("menu");
    EXPECT_EQ(menu["scene"], "MainMenu");
    // The menu has a GameStatePanel of its own under another path, and it too must have moved on
    // to level 6.
    EXPECT_EQ(TextAt(menu, "/Canvas/UIController/GameStatePanel/ref_BonusText"), "on Level: 6");
    EXPECT_FALSE(Pressable(menu, "GameStatePanel.bonusClick()")) << "the menu only announces";
}

}  // namespace

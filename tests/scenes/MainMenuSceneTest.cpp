/*
 * Plays the main menu scene through the headless driver and checks what the player would see and
 * what gets stored. A test first sets stored values or statics, since the menu reads them while it
 * starts, then launches the menu, presses buttons by their operation strings and reads objects by
 * path, Prefs, the ad network and the sent events. Launching again within a test stands for a
 * later visit: the scene's objects are built anew while the stored values remain. Delayed effects
 * need the driver's time to be moved on.
 */
#include <algorithm>
#include <string>

#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "menus/UIController.h"
#include "play/BaseUI.h"
#include "progress/Constants.h"
#include "progress/LevelProgress.h"
#include "tests/scenes/MenuSceneFixture.h"
#include "tests/scenes/SceneAds.h"

namespace {

using engine::Prefs;
using testing::Contains;
using testing::ElementsAre;

using MainMenuSceneTest = scenetest::MenuSceneFixture;

TEST_F(MainMenuSceneTest, AFreshInstallShowsNoCashTheFirstLevelAndTheCalendarAfterASecond) {
    LaunchMenu();
    EXPECT_EQ(TextAt(Menu("totalCash")), "0");
    EXPECT_EQ(TextAt(Menu("totalScore")), "0");
    // The stored count is the number of open levels, so 1 opens level 1 and leaves level 2 locked.
    EXPECT_EQ(Prefs::GetInt("MissionMode_1"), 1);
    EXPECT_TRUE(Pressable("LevelSelection.LevelsClick(1)"));
    EXPECT_FALSE(Pressable("LevelSelection.LevelsClick(2)"));
    // The list counts from 0 and LevelsClick from 1, so levelList[1] is the button of level 2.
    EXPECT_EQ(At(Menu("LevelUIPanel/levelList[1]")).GetComponent<engine::Image>()->spriteName(), "LevelLocked");
    EXPECT_EQ(Prefs::GetString("RemoveAds"), "false");
    // The default of -1 tells a stored 0 from a missing key; with the usual default both would
    // read 0.
    EXPECT_EQ(Prefs::GetInt("VideoPlayCounter", -1), 0);
    EXPECT_EQ(Prefs::GetInt("isPlayerDieOnce", -1), 0);
    const engine::AudioSource* music = At("/SoundController").GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music->isPlaying() && music->loop() && music->clip()->name == "menu_music_clip");

    // Checked on both sides of the second, so a calendar that opened with the menu would fail
    // here.
    EXPECT_FALSE(Shown(Menu("DailyBonus")));
    driver.RunSeconds(1.0f);
    ASSERT_TRUE(Shown(Menu("DailyBonus")));
    EXPECT_TRUE(Pressable("DailyBonusUiController.RewardCollected_Day1()"));
    for (int day = 2; day <= 7; ++day)
        EXPECT_FALSE(Pressable("DailyBonusUiController.RewardCollected_Day" + std::to_string(day) + "()"));
    // Reward images count from 0, so index 3 is the gift of day 4.
    EXPECT_EQ(TextAt(Menu("DailyBonus/RewardImages[3]/Amount")), "X250");
    EXPECT_FALSE(Shown(Menu("DailyBonus/RewardImages[0]/Collected")));

    Press("LevelSelection.LevelsClick(1)");
    Press("LevelSelection.PlayBtnClicked()");
    // Ownership is read after Play has led to the coaster choice: coaster 0 belongs to the player
    // from the start, and coaster 4 has a stored 0, not just a missing key.
    EXPECT_EQ(Prefs::GetInt("Vehicle_0"), 1);
    EXPECT_TRUE(Prefs::HasKey("Vehicle_4"));
    EXPECT_EQ(Prefs::GetInt("Vehicle_4", -1), 0);
    EXPECT_TRUE(Pressable("VehicleSelection.ContinueBtnClicked()"));
    EXPECT_FALSE(Shown(Menu("CoasterPanel/VehicleStrip[0]/vehicle_LowerLockList[0]")));
    EXPECT_TRUE(Shown(Menu("CoasterPanel/VehicleStrip[1]/vehicle_LowerLockList[1]")));
    EXPECT_FALSE(Pressable("VehicleSelection.ColorClicked(0)")) << "no colour is owned at first";
    EXPECT_EQ(At("/vehicleList[0]/vehicleBodyList[0]").GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture()->name, "CoasterRed");
}

TEST_F(MainMenuSceneTest, AMissionModeIsChosenBeforeTheListShowsItsProgress) {
    // Different progress in two modes, so a list still showing the other mode's stars or count
    // gives itself away.
    Prefs::SetInt("MissionMode_2", 4);
    Prefs::SetInt("MissionModeStars_2_1", 2);
    Prefs::SetInt("MissionModeStars_1_1", 3);
    LaunchMenu();
    EXPECT_TRUE(Shown(Menu("LevelUIPanel/levelList[0]/totalStar[2]"))) << "mode 1's three stars";
    Press("UIController.PressedMissionMode(2)");
    EXPECT_EQ(UIController::SelectedMissionMode, 2);
    std::vector<std::string> faces;
    for (int i = 0; i < 5; ++i)
        faces.push_back(
            At(Menu("LevelUIPanel/levelList[" + std::to_string(i) + "]")).GetComponent<engine::Image>()->spriteName());
    // Four open levels give four faces and then a lock. The faces repeat after three, so the
    // fourth level, index 3, is back at LevelFace0.
    EXPECT_THAT(faces, ElementsAre("LevelFace0", "LevelFace1", "LevelFace2", "LevelFace0", "LevelLocked"));
    // Stars count from 0 as well: two stars light totalStar[0] and [1], while [2] was lit a moment
    // ago by mode 1's three.
    EXPECT_TRUE(Shown(Menu("LevelUIPanel/levelList[0]/totalStar[1]")));
    EXPECT_FALSE(Shown(Menu("LevelUIPanel/levelList[0]/totalStar[2]"))) << "mode 1's stars are gone";
    EXPECT_EQ(Prefs::GetInt("MissionMode_3"), 0) << "a mode not shown keeps no count";
}

TEST_F(MainMenuSceneTest, BackHidesTheObjectivesATenthOfASecondLaterEvenAfterANewTap) {
    LaunchMenu();
    Press("LevelSelection.LevelsClick(1)");
    const std::string objective = Menu("LevelUIPanel/totalObjectivesList[0]");
    EXPECT_TRUE(Shown(objective));
    // Pressed through the driver directly, because the fixture's Press would also run a frame. The
    // next check thus shows that the play button goes within the press itself, while the
    // objectives wait.
    ASSERT_TRUE(driver.Press("LevelSelection.BackBtnClicked()"));
    EXPECT_FALSE(Shown(Menu("LevelUIPanel/playBtn")));
    Press("UIController.PressedMissionMode(1)");
    Press("LevelSelection.LevelsClick(1)");
    // The new tap shows the objective again but does not cancel the hiding already under way. The
    // two presses take just a frame each, so the tenth of a second has not run out yet.
    EXPECT_TRUE(Shown(objective));
    driver.RunSeconds(0.1f);
    EXPECT_FALSE(Shown(objective));
    // The late hiding touches the panel alone; the level chosen by the second tap stays chosen.
    EXPECT_EQ(UIController::SelectedLevel, 1);
}

TEST_F(MainMenuSceneTest, EveryPlayPressAsksForAnInterstitialAndSaysSo) {
    LaunchMenu();
    LocalAdNetwork& network = scenetest::SceneAdNetwork();
    for (int press = 0; press < 2; ++press) {
        // An interstitial is loaded a second after the start, and again after one closes.
        driver.RunSeconds(1.1f);
        Press("LevelSelection.LevelsClick(1)");
        Press("LevelSelection.PlayBtnClicked()");
        // Closing must succeed in each round, which shows that this very press brought up an
        // interstitial.
        EXPECT_TRUE(network.CloseInterstitial()) << "press " << press;
        // Back to the level list, so the next round can press the same buttons in the same menu.
        Press("VehicleSelection.BackBtnClicked()");
    }
    const std::vector<std::string> events = scenetest::SentEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "LoadingGamePlay"), 2);
    EXPECT_EQ(network.counts().interstitialsShown, 2);
}

// Each case gives the player exactly the price and expects 0 left, the boundary at which a
// purchase must still go through. TooLittleCashWarnsAndOffersTheStoreWithoutBuying takes the other
// side, one short of 6000.
TEST_F(MainMenuSceneTest, BuyingWithExactlyThePriceLeavesNoCashAndOpensTheCoaster) {
    struct Case {
        const char* browse;
        const char* buy;
        int cash;
        const char* ownedKey;
    };
    // Each launch begins at coaster 0: Right leads to coaster 1, and Left wraps round to coaster
    // 4. The colour case browses nowhere and so buys for coaster 0. The order matters, as the
    // checks after the loop use the menu left by this last case.
    const Case cases[] = {
        {"VehicleSelection.ArrowBtnClicked(Right)", "VehicleSelection.vehicleBuyBtnClicked()", 6000, "Vehicle_1"},
        {"VehicleSelection.ArrowBtnClicked(Left)", "VehicleSelection.vehicleBuyBtnClicked()", 10000, "Vehicle_4"},
        {nullptr, "VehicleSelection.ColorBuyBtnClicked(2)", 2000, "Color_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownedKey);
        // Set before the launch, so the menu starts with this cash. Earlier purchases stay stored
        // from case to case; just the cash is set afresh.
        Prefs::SetInt("TotalCash", c.cash);
        LaunchMenu();
        Press("LevelSelection.LevelsClick(1)");
        Press("LevelSelection.PlayBtnClicked()");
        if (c.browse) Press(c.browse);
        Press(c.buy);
        // Asserted before Yes is pressed, since the same pop-up also serves as the warning about
        // too little gold.
        ASSERT_EQ(TextAt(Menu("CoasterPanel/purchasingPopUp/title")), "Confirmation");
        EXPECT_EQ(TextAt(Menu("CoasterPanel/purchasingPopUp/msg")), "Are You Sure ?");
        Press("PurchasingPopUp.YesBtnClicked()");
        EXPECT_EQ(Constants::GetTotalCash(), 0);
        EXPECT_EQ(Prefs::GetInt(c.ownedKey), 1);
        EXPECT_FALSE(Shown(Menu("CoasterPanel/purchasingPopUp")));
        EXPECT_TRUE(Pressable("VehicleSelection.ContinueBtnClicked()"));
        EXPECT_FALSE(Shown(Menu("CoasterPanel/vehicle_CenterLock")));
    }
    // Still the menu of the colour case, with coaster 0 on show and colour 2 now owned.
    EXPECT_TRUE(Pressable("VehicleSelection.ColorClicked(2)"));
    Press("VehicleSelection.ColorClicked(2)");
    EXPECT_EQ(Prefs::GetInt("SelectedVehicleColor"), 2);
    EXPECT_EQ(At("/vehicleList[0]/vehicleBodyList[0]").GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture()->name, "CoasterGreen");
    // The second coaster's texture must stay as it was although the colour choice itself is stored
    // under a single key.
    EXPECT_EQ(At("/vehicleList[1]/vehicleBodyList[1]").GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture()->name, "ThunderRed")
        << "only the coaster shown is painted";
}

TEST_F(MainMenuSceneTest, TooLittleCashWarnsAndOffersTheStoreWithoutBuying) {
    // One less than the price of 6000, the largest amount that must still be refused.
    Prefs::SetInt("TotalCash", 5999);
    LaunchMenu();
    Press("LevelSelection.LevelsClick(1)");
    Press("LevelSelection.PlayBtnClicked()");
    Press("VehicleSelection.ArrowBtnClicked(Right)");
    EXPECT_EQ(TextAt(Menu("CoasterPanel/vehicleBuy_txt")), "6000");
    EXPECT_FALSE(Pressable("VehicleSelection.ContinueBtnClicked()"));
    Press("VehicleSelection.vehicleBuyBtnClicked()");
    EXPECT_EQ(TextAt(Menu("CoasterPanel/purchasingPopUp/title")), "Warning");
    EXPECT_EQ(TextAt(Menu("CoasterPanel/purchasingPopUp/msg")), "Not Enough Gold To Buy This \n Go To Store");
    // The warning must leave no way to confirm, otherwise the purchase could go through without
    // the cash.
    EXPECT_FALSE(Pressable("PurchasingPopUp.YesBtnClicked()"));
    Press("PurchasingPopUp.StoreBtnClicked()");
    EXPECT_TRUE(Shown(Menu("CoasterPanel/storePop")));
    EXPECT_TRUE(Shown(Menu("CoasterPanel/purchasingPopUp"))) << "the warning stays open under the store";
    // The store lies over the warning, so it is closed first and the warning after it.
    Press("Store.Back_BtnClicked()");
    EXPECT_FALSE(Shown(Menu("CoasterPanel/storePop")));
    Press("PurchasingPopUp.BackBtnClicked()");
    EXPECT_EQ(Constants::GetTotalCash(), 5999);
    EXPECT_EQ(Prefs::GetInt("Vehicle_1"), 0);
}

TEST_F(MainMenuSceneTest, TheStoreOpensOnceUntilTheOpenOneIsClosed) {
    LaunchMenu();
    // Counts the stores directly under the menu, leaving out those already marked for destruction,
    // because such an object can still be among the children for a while.
    const auto openStores = [] {
        int count = 0;
        for (engine::Transform* child : At("/Canvas/UIController").transform().children())
            count += child->gameObject().name() == "storeUI" && !child->gameObject().destroyPending() ? 1 : 0;
        return count;
    };
    Press("UIController.StoreBtnClicked()");
    Press("UIController.StoreBtnClicked()");
    EXPECT_EQ(openStores(), 1);
    UIController& menu = *UIController::Find();
    menu.freeCash = {"freeCash", [](engine::GameObject&) {}};
    Press("UIController.FreeCashBtnClicked()");
    // Lookup gives null for a missing object where At would throw, so it is the one to use when
    // absence is expected.
    EXPECT_EQ(Lookup(Menu("freeCash")), nullptr) << "the store is still open";
    Press("Store.BackBtnClicked()");
    EXPECT_EQ(openStores(), 0);
    Press("UIController.FreeCashBtnClicked()");
    EXPECT_NE(Lookup(Menu("freeCash")), nullptr);
    Press("UIController.StoreBtnClicked()");
    // The exclusion holds both ways: an open store blocks the pop-up, and the open pop-up blocks
    // the store.
    EXPECT_EQ(openStores(), 0) << "the free-cash pop-up is open";
}

TEST_F(MainMenuSceneTest, TheSkinStoreUnlocksASkinAfterTheVideoAndChoosesIt) {
    LaunchMenu();
    Press("UIController.StoreBtnClicked()");
    // Opening the store grants skin 1 but makes no choice: Owned holds the number of the chosen
    // skin and stays missing until one is bought or selected.
    EXPECT_EQ(Prefs::GetString("rc_1"), "Purchased");
    EXPECT_FALSE(Prefs::HasKey("Owned"));
    EXPECT_TRUE(Pressable("SkinStoreManger.Select_Clicked()"));
    EXPECT_FALSE(Pressable("SkinStoreManger.prvBtnClick()"));
    Press("SkinStoreManger.NextBtnClick()");
    EXPECT_TRUE(Pressable("SkinStoreManger.OnBuy_Clicked()"));
    EXPECT_TRUE(Shown(Menu("storeUI/SkinStoreManger/rCPopupImg[1]")));
    EXPECT_FALSE(Shown(Menu("storeUI/SkinStoreManger/rCPopupImg[0]")));
    Press("SkinStoreManger.OnBuy_Clicked()");
    EXPECT_FALSE(Prefs::HasKey("rc_2")) << "not before the video's end";
    // The video's end is what grants the skin; a frame is then run before the stored result is
    // read.
    ASSERT_TRUE(scenetest::SceneAdNetwork().FinishRewardedVideo());
    driver.RunFrame();
    EXPECT_EQ(Prefs::GetString("rc_2"), "Purchased");
    // Buying also chooses the skin, so Owned moves to 2 without a press on Select.
    EXPECT_EQ(Prefs::GetInt("Owned"), 2);
    EXPECT_TRUE(Pressable("SkinStoreManger.Select_Clicked()"));
    EXPECT_THAT(scenetest::SentEvents(), Contains("Roller Coaster 2 Purchase Successful"));
    Press("SkinStoreManger.NextBtnClick()");
    EXPECT_FALSE(Pressable("SkinStoreManger.NextBtnClick()")) << "skin 3 is the last";
    // Two steps back from skin 3 lead to skin 1, where the previous button must stop working.
    Press("SkinStoreManger.prvBtnClick()");
    Press("SkinStoreManger.prvBtnClick()");
    EXPECT_FALSE(Pressable("SkinStoreManger.prvBtnClick()"));
    Press("SkinStoreManger.Select_Clicked()");
    EXPECT_EQ(Prefs::GetInt("Owned"), 1);
    EXPECT_EQ(TextAt(Menu("storeUI/SkinStoreManger/price")), "Selected");

    // A coaster body takes its skin when it starts, so the choice shows on the bodies of a newly
    // built menu.
    LaunchMenu();
    EXPECT_EQ(At("/vehicleList[0]/vehicleBodyList[0]").GetComponent<engine::MeshRenderer>()->sharedMaterial()->name, "SkinWooden")
        << "a body started after the choice wears skin 1";
}

TEST_F(MainMenuSceneTest, TheUnlockAllRewardHidesItsButtonAndOpensEveryLevelOnTheNextVisit) {
    LaunchMenu();
    Press("UIController.UnlockAll(unlock_all)");
    EXPECT_EQ(Prefs::GetInt("unlock_all"), 0) << "not before the video's end";
    ASSERT_TRUE(scenetest::SceneAdNetwork().FinishRewardedVideo());
    driver.RunFrame();
    EXPECT_EQ(Prefs::GetInt("unlock_all"), 1);
    EXPECT_FALSE(Shown(Menu("unlockAllBtn")));
    EXPECT_THAT(scenetest::SentEvents(), Contains("UnLock All Purchase Successful"));
    // The reward is stored at once, but the level list reads it when it is enabled, so level 10
    // stays shut in the present menu.
    EXPECT_FALSE(Pressable("LevelSelection.LevelsClick(10)")) << "the list opens them when next enabled";

    LaunchMenu();
    EXPECT_FALSE(Shown(Menu("unlockAllBtn")));
    EXPECT_TRUE(Pressable("LevelSelection.LevelsClick(10)"));
}

TEST_F(MainMenuSceneTest, ARemoveAdsRequestIsAnsweredOnceAndTheFlagIsWrittenFalse) {
    // The request is a static flag, raised before the launch because the menu looks at it while
    // starting. Answering it clears the flag, which is why the second launch builds no pop-up.
    BaseUI::show = true;
    LaunchMenu();
    EXPECT_FALSE(BaseUI::show);
    EXPECT_NE(Lookup("/Canvas/RemoveAdsPopUp"), nullptr);
    EXPECT_EQ(Prefs::GetString("RemoveAds"), "false");

    LaunchMenu();
    EXPECT_EQ(Lookup("/Canvas/RemoveAdsPopUp"), nullptr) << "the request was answered";
}

TEST_F(MainMenuSceneTest, QuittingStampsTheMomentInTheBinaryDateForm) {
    LaunchMenu();
    // Here engine is the fixture's object. It shares its name with the namespace, which engine::
    // still reaches because lookup before :: passes over variables.
    engine.Quit();
    const std::string stamp = Prefs::GetString("NowDate");
    ASSERT_FALSE(stamp.empty());
    // The binary form is a signed 64-bit number, and bit 63 is its sign, so a local time prints
    // with a leading minus.
    EXPECT_EQ(stamp.front(), '-') << "a local time has bit 63 set";
    const auto read = engine::DateTime::FromBinary(std::stoll(stamp));
    ASSERT_TRUE(read.has_value());
    EXPECT_NEAR(read->SecondsSince(engine::Clock::now()), 0.0, 0.001);
}

TEST_F(MainMenuSceneTest, AMissionModePressHidesTheBannerNowAndTwoSecondsLaterInThisSceneOnly) {
    LaunchMenu();
    driver.RunSeconds(1.1f);
    const LocalAdNetwork& network = scenetest::SceneAdNetwork();
    ASSERT_TRUE(network.bannerShown()) << "the menu shows the banner once it has loaded";
    Press("UIController.PressedMissionMode(1)");
    EXPECT_FALSE(network.bannerShown());
    // Shown again meanwhile (as another screen might), it goes again two seconds after the press.
    scenetest::SceneAdsManager().ShowBanner();
    // Stops short of the two seconds counted from the press, so the banner shown meanwhile must
    // still be there. The next 0.2 s brings the total past 2.1 s, and the delayed call has come.
    driver.RunSeconds(1.9f);
    EXPECT_TRUE(network.bannerShown());
    driver.RunSeconds(0.2f);
    EXPECT_FALSE(network.bannerShown());

    // Starts another two-second call and replaces the menu before it is due. The 2.5 s that follow
    // are long enough for a surviving call to hide the new menu's banner.
    Press("UIController.PressedMissionMode(1)");
    LaunchMenu();
    EXPECT_TRUE(network.bannerShown()) << "the new menu shows it";
    driver.RunSeconds(2.5f);
    EXPECT_TRUE(network.bannerShown()) << "the call died with the old menu";
}

TEST_F(MainMenuSceneTest, TheOutsidePagesOpenedFromTheMenuAreWebAddresses) {
    LaunchMenu();
    Press("UIController.RateUsBtn()");
    Press("UIController.MoreGameBtnClicked()");
    // Four presses leave three addresses, as asking for more games just opens a panel; the answer
    // Yes closes it.
    Press("UIController.MoreGamesYes()");
    EXPECT_FALSE(Shown(Menu("moreGames")));
    Press("PolicyUI.PrivacyPolicyBtn()");
    const auto& urls = engine::Application::openedUrls();
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0], "https://store.example.invalid/details?id=" + engine::Application::identifier());
    for (const std::string& url : urls) EXPECT_TRUE(engine::IsWebAddress(url)) << url;
}

TEST_F(MainMenuSceneTest, TheLoadingPanelFillsItsBarThenContinuesIntoTheRide) {
    LaunchMenu();
    Press("LevelSelection.LevelsClick(1)");
    Press("LevelSelection.PlayBtnClicked()");
    Press("VehicleSelection.ContinueBtnClicked()");
    EXPECT_EQ(TextAt(Menu("CoasterPanel/loadingPanel/levelNo")), "level # 1");
    EXPECT_FALSE(Pressable("Loading_.ContinueBtnClicked()"));
    // The bar is given a number of frames, not seconds; Continue must be out of reach before it is
    // full.
    driver.RunFrames(100);
    EXPECT_TRUE(Pressable("Loading_.ContinueBtnClicked()"));
    EXPECT_FALSE(Shown(Menu("CoasterPanel/loadingPanel/ProgressBarPanel")));
    Press("Loading_.ContinueBtnClicked()");
    // The change of scene needs frames to take effect. The fixture registers an empty GamePlay
    // scene, so the active scene's name is what can be checked.
    driver.RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
}

TEST_F(MainMenuSceneTest, TheOptionsShowAFreshInstallAsOnAndTiltAndSwitchMusicOffAtOnce) {
    LaunchMenu();
    Press("UIController.SettingBtnClicked()");
    ASSERT_TRUE(Shown(Menu("OptionsPanel")));
    EXPECT_EQ(At(Menu("OptionsPanel/music_Img")).GetComponent<engine::Image>()->spriteName(), "SwitchOn");
    EXPECT_EQ(At(Menu("OptionsPanel/tilt_Img")).GetComponent<engine::Image>()->spriteName(), "BoxTicked");
    EXPECT_TRUE(Prefs::HasKey("music") && Prefs::HasKey("sound"));
    Press("OptionsUIController.MusicClicked()");
    EXPECT_FALSE(At("/SoundController").GetComponent<engine::AudioSource>()->isPlaying());
    // The stored value runs against the switch: 1 means the music is off.
    EXPECT_EQ(Prefs::GetInt("music"), 1);
    Press("OptionsUIController.CheckBoxClicked(buttons)");
    EXPECT_EQ(Constants::GetVehicleControl(), "buttons");
    Press("OptionsUIController.BackPressed()");
    EXPECT_FALSE(Shown(Menu("OptionsPanel")));
}

TEST_F(MainMenuSceneTest, TheQuitDialogEndsTheGame) {
    LaunchMenu();
    Press("UIController.ExitBtnClicked()");
    Press("QuitUIController.YesPressed()");
    // Yes leaves a request to quit, which the test reads while the engine itself is still there.
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace

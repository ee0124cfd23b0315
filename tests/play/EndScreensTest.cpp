/*
 * Checks the pause, game-over and level-complete panels: what showing them records, pays and
 * reports, and where their buttons lead. A test sets the selected level and counters, creates a
 * hidden panel, fills its fields and activates it, which sets off its work. Buttons are called as
 * methods, and scene changes are reached by running frames. A RecordingAds object stands in for
 * the ads manager and keeps the calls and events; whether one exists changes what the game-over
 * panel does.
 */
#include <gmock/gmock.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "play/BaseUI.h"
#include "play/GameOverUI.h"
#include "play/LevelCompleteUI.h"
#include "progress/Constants.h"
#include "progress/LevelProgress.h"
#include "tests/play/GameplayFixture.h"
#include "tests/play/RecordingAds.h"

namespace {

using testing::ElementsAre;

// A gameplay scene that can be reloaded and a main menu to go to; the panels are made
// inactive, as the HUD holds them, and shown as the ride's end steps show them.
class EndScreensTest : public playtest::GameplayFixture {
protected:
    EndScreensTest() {
        // Each load of the gameplay scene raises the counter, since a reload leaves the active
        // scene's name unchanged and could not be seen otherwise.
        engine::SceneManager::Register("GamePlay", [this](engine::Scene&) { ++gameplayLoads; });
        engine::SceneManager::Register("MainMenu", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("GamePlay");
        // The requested scene gets a frame to become active before a test builds its panel, so the
        // panel belongs to that scene.
        frames(1);
    }

    template <class Panel>
    Panel& MakePanel(const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        // The object is hidden before the component is added. Added to an active object, the panel
        // would do its work at once, before the test has set its fields.
        object.SetActive(false);
        return object.AddComponent<Panel>();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    int gameplayLoads = 0;
};

TEST_F(EndScreensTest, CompletingLevelThreeRecordsTheStarsAndPaysTheBonus) {
    playtest::RecordingAds ads;
    SelectionValues::SelectedMissionMode = 1;
    SelectionValues::SelectedLevel = 3;
    // The key ends in the mission mode's number. Three levels open makes level 3 the newest one,
    // so completing it opens the fourth.
    store.SetInt("MissionMode_1", 3);
    ASSERT_EQ(LevelProgress::GetTotalUnlockLevels(), 3);
    SelectionValues::LevelStar = 1 + 2 + 1;  // two stars picked up and the finish
    UIManager::ex = 20;
    UIManager::fr = -10;
    LevelCompleteUI& panel = MakePanel<LevelCompleteUI>("levelClearPanel");
    panel.starBonus = 50;
    panel.ringBonus = 20;
    // The order here is the order of the expected texts below. The list holds pointers to the
    // panel's own fields, so the loop fills them in place, and this has to happen before the panel
    // is shown.
    std::vector<engine::Ref<engine::Text>*> labels = {&panel.levelBonus_lbl, &panel.starCollectBonus_lbl,
                                                     &panel.ringBonus_lbl,   &panel.totalBonus_lbl,
                                                     &panel.Fear_lbl,        &panel.Excitement_lbl};
    for (engine::Ref<engine::Text>* label : labels)
        *label = engine::GameObject::Create("label").AddComponent<engine::Text>();

    panel.gameObject().SetActive(true);
    frames(1);
    EXPECT_EQ(SelectionValues::LevelStar, 5) << "and one more for a ride without a death";
    EXPECT_EQ(LevelProgress::GetTotalUnlockLevels(), 4);
    EXPECT_EQ(LevelProgress::GetTotalStarsInEachLevel(3), 3);
    // The total matches 100 for the level, 50 for stars and 20 for rings, plus 20 of excitement
    // less 10 of fear. Cash is counted apart from it and comes to 50.
    EXPECT_EQ(panel.totalBonus, 180);
    EXPECT_EQ(Constants::GetTotalScore(), 180);
    EXPECT_EQ(Constants::GetTotalCash(), 50);
    std::vector<std::string> shown;
    for (engine::Ref<engine::Text>* label : labels) shown.push_back((*label)->text());
    EXPECT_THAT(shown, ElementsAre("100", "50", "20", "180", "-10", "20"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the panel leaves the game running";
    EXPECT_THAT(ads.calls, ElementsAre("ShowInterstitial(false)", "ShowRateUsPopUp"));
    // Each event is reported twice, once plain and once with the level padded to two digits.
    EXPECT_THAT(ads.events, ElementsAre("Complete", "Complete_Level_03"));
}

// Level 3 above is odd and brings up the rate prompt; level 4 gets the interstitial alone.
TEST_F(EndScreensTest, AnEvenLevelOffersNoRatePrompt) {
    playtest::RecordingAds ads;
    SelectionValues::SelectedLevel = 4;
    MakePanel<LevelCompleteUI>("levelClearPanel").gameObject().SetActive(true);
    frames(1);
    EXPECT_THAT(ads.calls, ElementsAre("ShowInterstitial(false)"));
}

// Home reports an abort or a plain return depending on UIManager::isPause, which Resume clears. No
// frame runs between the calls, so a scene change started by the first Home cannot take the panel
// away before the second.
TEST_F(EndScreensTest, HomeFromThePauseAbortsTheRideUntilAResumeClearsThePause) {
    playtest::RecordingAds ads;
    SelectionValues::SelectedLevel = 2;
    BaseUI& pause = MakePanel<BaseUI>("pausePanel");
    UIManager::isPause = true;
    pause.gameObject().SetActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pause.Home();
    EXPECT_THAT(ads.events, ElementsAre("AbortGameplay", "AbortGameplay_Level_02"));
    EXPECT_TRUE(BaseUI::show) << "level 2 is even";
    EXPECT_TRUE(UIManager::isPause);

    // Emptying the record leaves only the second Home in the next comparison.
    ads.events.clear();
    pause.Resume();
    EXPECT_FALSE(pause.gameObject().activeSelf());
    pause.Home();
    EXPECT_THAT(ads.events, ElementsAre("Home", "Home_Level_02"));
}

TEST_F(EndScreensTest, NextOnLevelTenLoadsTheMainMenuAfterTwoSecondsOfRealTime) {
    playtest::RecordingAds ads;
    SelectionValues::SelectedLevel = 10;
    LevelCompleteUI& panel = MakePanel<LevelCompleteUI>("levelClearPanel");
    panel.loadingScreen = engine::GameObject::Create("loadingScreen");
    panel.loadingScreen->SetActive(false);
    panel.gameObject().SetActive(true);
    frames(1);
    // Showing the panel has already reported the completion; that is dropped so only the Next
    // events remain.
    ads.events.clear();
    // With game time stopped, a wait counted in game time would not end, so reaching the menu
    // proves that the wait runs on real time.
    engine::Time::setTimeScale(0.0f);
    panel.NextPressed();
    EXPECT_THAT(ads.events, ElementsAre("Next", "Next_Level_10"));
    EXPECT_TRUE(panel.loadingScreen->activeSelf());
    // 118 frames make about 1.97 s and three more about 2.02 s, on either side of the two-second
    // wait.
    frames(118);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    frames(3);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(EndScreensTest, ReplayReloadsTheGameplayAfterTwoSecondsEvenWhenTheGameWasFrozen) {
    BaseUI& over = MakePanel<GameOverUI>("gameOverPanel");
    over.gameObject().SetActive(true);
    frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "without an ads manager the game stays frozen";
    // Sound is muted and paused by hand to show that Replay restores both along with the time
    // scale.
    engine::AudioListener::setVolume(0.0f);
    engine::AudioListener::setPause(true);
    over.Replay();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    // The fixture has already loaded the scene once, so the reload is counted from here. The 125
    // frames make about 2.08 s.
    const int loads = gameplayLoads;
    frames(125);
    EXPECT_EQ(gameplayLoads, loads + 1);
}

// The counterpart of the replay test, where no ads manager exists and the same panel stops the
// clock.
TEST_F(EndScreensTest, WithTheAdsManagerTheGameOverPanelLetsTheRideRunOn) {
    playtest::RecordingAds ads;
    SelectionValues::SelectedLevel = 7;
    MakePanel<GameOverUI>("gameOverPanel").gameObject().SetActive(true);
    frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_THAT(ads.events, ElementsAre("Fail", "Fail_Level_07"));
}

}  // namespace

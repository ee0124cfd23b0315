/*
 * Checks the countdown of a level and the way the level manager picks a level and its sky. The
 * countdown tests build a Level with a label, advance game time in frames, and read the label, the
 * panels and the remaining time. The manager tests set the static selection first and then
 * activate a manager with thirty inactive levels, because the choice is made from that selection
 * on activation.
 */
#include "play/Level.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterials.h"
#include "play/LevelManager.h"
#include "tests/play/GameplayFixture.h"

namespace {

class LevelTest : public playtest::GameplayFixture {
protected:
    Level& MakeLevel(float seconds) {
        Level& level = engine::GameObject::Create("Level").AddComponent<Level>();
        level.time = seconds;
        level.TimeText = engine::GameObject::Create("TimeText").AddComponent<engine::Text>();
        return level;
    }
};

TEST_F(LevelTest, TheLabelShowsWholeSecondsWithHalvesToTheEvenNeighbour) {
    struct Case {
        float time;
        const char* shown;
    };
    // Halves go to the even number: 98.5 shows 98 and 99.5 shows 100, and likewise 2.5 shows 2 and
    // 3.5 shows 4. Adding a half and cutting off would give 99 and 3 instead.
    for (const Case& c : {Case{100.0f, "100"}, Case{99.5f, "100"}, Case{98.5f, "98"}, Case{2.5f, "2"},
                          Case{3.5f, "4"}, Case{0.4f, "0"}}) {
        Level& level = MakeLevel(c.time);
        // A frame of zero seconds writes the label without running the timer down, which would
        // push the halves below the tie.
        frames(1, 0.0f);
        EXPECT_EQ(level.TimeText->text(), c.shown) << c.time;
        engine::GameObject::Destroy(level.gameObject());
        frames(1, 0.0f);
    }
}

TEST_F(LevelTest, RunningOutEndsTheRideInFailureAndTheLabelKeepsItsLastValue) {
    UIManager& hud = MakeHud();
    Level& level = MakeLevel(1.0f);
    frames(3, 0.25f);  // 0.25 s left, shown as "0"
    EXPECT_FALSE(IsShown(hud.gameOverPanel));
    EXPECT_EQ(level.TimeText->text(), "0");
    // The fourth quarter second brings the timer to exactly 0. The label already read 0 before
    // that, so it cannot be used to tell whether the ride is over.
    frames(1, 0.25f);
    EXPECT_TRUE(IsShown(hud.gameOverPanel));
    EXPECT_FALSE(IsShown(hud.BtnsPanel));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("isPlayerDieOnce", -1), 0);
    EXPECT_TRUE(UIManager::isPlayerDieOnce);
    EXPECT_EQ(level.TimeText->text(), "0");
}

TEST_F(LevelTest, TheTimerWaitsWhileGameTimeIsFrozen) {
    Level& level = MakeLevel(5.0f);
    engine::Time::setTimeScale(0.0f);
    // Ten seconds' worth of ordinary frames, twice what the timer holds, must not change it at all
    // while the time scale is 0.
    frames(600);
    EXPECT_EQ(level.time, 5.0f);
    engine::Time::setTimeScale(1.0f);
    frames(60);
    EXPECT_NEAR(level.time, 4.0f, 1e-3f);
}

// Levels are numbered through all modes, ten to a mode: mode 2, level 3 is (2 - 1) * 10 + 3 = 13.
// The sky is an index into the manager's skybox list, and -1 keeps the sky the scene already has.
struct LevelChoice {
    int mode;
    int level;
    int levelNo;
    int sky;
};

class LevelManagerChoice : public playtest::GameplayFixture, public testing::WithParamInterface<LevelChoice> {};

TEST_P(LevelManagerChoice, SwitchesOnTheChosenLevelAlone) {
    SelectionValues::SelectedMissionMode = GetParam().mode;
    SelectionValues::SelectedLevel = GetParam().level;
    engine::GameObject& managerObject = engine::GameObject::Create("LevelManager");
    // The manager stays inactive while its lists are filled, since activating it makes the choice
    // at once: the level number is checked below before any frame has run.
    managerObject.SetActive(false);
    LevelManager& manager = managerObject.AddComponent<LevelManager>();
    manager.skybox = {engine::MakeDaySky(), engine::MakeSunsetSky()};
    const engine::MaterialPtr sceneSky = engine::MakeDaySky();
    engine::RenderSettings::setSkybox(sceneSky);
    for (int i = 0; i < 30; ++i) {
        engine::GameObject& level = engine::GameObject::Create("levelList[" + std::to_string(i) + "]");
        level.AddComponent<Level>();
        level.SetActive(false);
        manager.LevelList.emplace_back(level);
    }
    managerObject.SetActive(true);
    EXPECT_EQ(manager.levelNo, GetParam().levelNo);
    // The list counts from 0 and level numbers from 1, so level 13 is entry 12; the other 29 must
    // stay off.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(manager.LevelList[i]->activeSelf(), i == GetParam().levelNo - 1) << i;
    EXPECT_EQ(manager.currlevel.get(), manager.LevelList[GetParam().levelNo - 1]->GetComponent<Level>());
    EXPECT_EQ(LevelManager::InitialSkyboxIndex(manager.levelNo), GetParam().sky);
    frames(1);
    const engine::MaterialPtr expected = GetParam().sky < 0 ? sceneSky : manager.skybox[GetParam().sky];
    EXPECT_EQ(engine::RenderSettings::skybox(), expected);
}

INSTANTIATE_TEST_SUITE_P(Choices, LevelManagerChoice,
                         testing::Values(LevelChoice{1, 1, 1, 0}, LevelChoice{2, 3, 13, -1}, LevelChoice{1, 7, 7, 1},
                                         LevelChoice{1, 3, 3, 1}, LevelChoice{1, 10, 10, -1},
                                         LevelChoice{3, 10, 30, -1}, LevelChoice{1, 9, 9, 0}));

}  // namespace

// Every level can be played with the speed slider alone by a player who sees only what is
// ahead of the cart, and neither holding the slider at its top nor crawling wins one.

#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "play/LevelTags.h"
#include "progress/RideCounters.h"
#include "progress/SelectionValues.h"
#include "scenes/Autopilot.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

constexpr int kLevelsPerMode = 10;
// The frames after the level's time that a ride may still take to show its end.
constexpr float kGrace = 3.0f;

class Playability : public scenetest::ScenarioPlay, public ::testing::WithParamInterface<int> {
protected:
    // The gameplay scene of levelNo (1..30) for a returning player, its intro seen.
    void StartLevel() {
        const int levelNo = GetParam();
        SelectionValues::SelectedMissionMode = (levelNo - 1) / kLevelsPerMode + 1;
        SelectionValues::SelectedLevel = (levelNo - 1) % kLevelsPerMode + 1;
        const scenetest::ScenarioResult started =
            Play("pref int VideoPlayCounter 1\npref int VehicleControls 1\nstart GamePlay\n");
        ASSERT_EQ(started.status, 0) << started.errors;
        const LevelLoadResult& file = scenetest::GameLevels().Level(levelNo);
        ASSERT_TRUE(file.ok()) << file.error;
        levelTime = file.level->time;
        pilot.emplace(*session.driver(), SelectionValues::SelectedLevel == 1);
        ASSERT_TRUE(pilot->ready());
    }

    static bool PanelShown(const char* name) {
        const engine::GameObject* panel = engine::GameObject::Find(std::string("/GamePlay_Panel/Canvas/") + name);
        return panel && panel->activeInHierarchy();
    }
    static bool Ended() { return PanelShown("levelClearPanel") || PanelShown("gameOverPanel"); }
    bool OutOfTime() const { return engine::Time::time() > levelTime + kGrace; }

    static int Count(const char* tag) {
        return static_cast<int>(engine::GameObject::FindGameObjectsWithTag(tag).size());
    }

    float levelTime = 0.0f;
    std::optional<Autopilot> pilot;
};

TEST_P(Playability, TheAutopilotWinsTheLevelWithinItsTime) {
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    const int stars = Count(LevelTags::kStar);
    while (!Ended() && !OutOfTime()) pilot->RideFrame();
    ASSERT_TRUE(PanelShown("levelClearPanel"))
        << "not won: " << pilot->CartDistance() << " of " << pilot->courseLength() << " along at "
        << engine::Time::time() << " s" << (PanelShown("gameOverPanel") ? ", game over" : "");
    EXPECT_FALSE(PanelShown("gameOverPanel"));
    EXPECT_LE(engine::Time::time(), levelTime);
    const int picked = stars - Count(LevelTags::kStar);
    std::printf("level %2d  track %7.1f  won at %6.2f s of %5.1f  ex %3d  fr %4d  stars %d of %d\n", GetParam(),
                pilot->courseLength(), engine::Time::time(), levelTime, RideCounters::ex, RideCounters::fr, picked,
                stars);
}

TEST_P(Playability, HoldingTheSliderAtItsTopFailsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    const bool obstacle = Count(LevelTags::kObstacle) > 0;
    while (!Ended() && !OutOfTime()) pilot->HoldFrame(pilot->sliderMax());
    EXPECT_TRUE(PanelShown("gameOverPanel"));
    EXPECT_FALSE(PanelShown("levelClearPanel")) << "the destination takes only a cart arriving slowly";
    // Where an obstacle stands in the way it is the crash that ends the ride, not the clock.
    if (obstacle) {
        EXPECT_LT(engine::Time::time(), levelTime - 1.0f);
    }
}

TEST_P(Playability, CrawlingRunsOutOfTime) {
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    while (!Ended() && !OutOfTime()) pilot->HoldFrame(pilot->sliderMin());
    EXPECT_TRUE(PanelShown("gameOverPanel"));
    EXPECT_FALSE(PanelShown("levelClearPanel"));
    EXPECT_GE(engine::Time::time(), levelTime - 1.0f) << "the ride ended before its time ran out";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Playability, ::testing::Range(1, LevelLibrary::kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace

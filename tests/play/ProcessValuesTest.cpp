/*
 * Checks that the reset calls of UIController and UIManager put their static fields, which outlive
 * any one screen, back to their start-up values.
 */
#include "play/UIController.h"
#include "play/UIManager.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessValues, AFreshStartBringsBackTheStartUpValues) {
    // Every value set here differs from its start-up value, so a field left out of a reset fails.
    UIController::SelectedMissionMode = 3;
    UIController::SelectedLevel = 8;
    UIController::LevelStar = 11;
    UIManager::ex = 40;
    UIManager::fr = -20;
    UIManager::isPause = true;
    UIManager::isPlayerDieOnce = true;

    UIController::ResetForGameStart();
    UIManager::ResetForGameStart();

    EXPECT_EQ(UIController::SelectedMissionMode, 1);
    EXPECT_EQ(UIController::SelectedLevel, 1);
    EXPECT_EQ(UIController::LevelStar, 1);
    EXPECT_EQ(UIManager::ex, 0);
    EXPECT_EQ(UIManager::fr, 0);
    EXPECT_FALSE(UIManager::isPause);
    EXPECT_FALSE(UIManager::isPlayerDieOnce);
}

}  // namespace

/*
 * Sets SelectedMissionMode, SelectedLevel and LevelStar all back to 1.
 */
#include "play/UIController.h"

void UIController::ResetForGameStart() {
    SelectedMissionMode = 1;
    SelectedLevel = 1;
    LevelStar = 1;
}

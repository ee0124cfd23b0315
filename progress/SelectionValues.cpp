/*
 * Returns the mode, level and star counter to 1.
 */
#include "progress/SelectionValues.h"

void SelectionValues::ResetForGameStart() {
    SelectedMissionMode = 1;
    SelectedLevel = 1;
    LevelStar = 1;
}

#pragma once

// The player's choice of mission mode and level, and the star counter, shared by the
// menu and gameplay scenes. They live as long as the game runs and are never saved.
// The main menu's UIController takes them from here, so they read as
// UIController::SelectedLevel there and as SelectionValues::SelectedLevel below the menus.
class SelectionValues {
public:
    static inline int SelectedMissionMode = 1;  // 1 to 3
    static inline int SelectedLevel = 1;        // 1 to 10 within the mode
    // Stars picked up, finishes and death-free completions of the whole run: set to 1 at
    // start-up only, so it keeps growing over every ride until the game is started anew.
    static inline int LevelStar = 1;

    // What a fresh start of the game does to these values (the game restarting, and tests
    // that begin as a fresh start).
    static void ResetForGameStart();
};

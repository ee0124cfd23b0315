#pragma once

// Progress per mission mode: how many levels are unlocked and how many stars each level
// has earned. These calls keep no state: they read the selected mode and level and go
// straight to the settings store.
class LevelProgress {
public:
    // Unlocked levels of the selected mode; 0 until Initialize has run for that mode.
    static int GetTotalUnlockLevels();
    // After a completed level: finishing the highest unlocked level (below 10) unlocks the
    // next one; replaying an earlier level or finishing level 10 changes nothing.
    static void SetTotalUnlockLevels();

    static int GetTotalStarsInEachLevel(int levelno);
    // Records stars for the selected level while LevelStar exceeds what it holds: the
    // recorded count plus newVal, at most 3. Never lowers a record.
    static void SetTotalStarsInEachLevel(int newVal);

    // The selected mode's first level is unlocked the first time the mode is shown.
    static void Initialize();
    // Once the player has taken the unlock-all offer, every level of the selected mode is open.
    static void UnlockAll();
};

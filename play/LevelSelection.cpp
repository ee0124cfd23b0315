/*
 * Stores level progress in Prefs separately for each mission mode: how many levels are open, and
 * the stars recorded for a level. The keys are rebuilt on each call from UIController's current
 * selection, so the mode and level must be set there before these methods run.
 */
#include "play/LevelSelection.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/platform/Prefs.h"
#include "play/UIController.h"

using engine::Prefs;

namespace {

constexpr int kLevelsPerMode = 10;
constexpr int kMostStars = 3;

std::string unlockedLevelsKey() { return "MissionMode_" + std::to_string(UIController::SelectedMissionMode); }

std::string starsKey(int level) {
    return "MissionModeStars_" + std::to_string(UIController::SelectedMissionMode) + "_" + std::to_string(level);
}

}  // namespace

int LevelSelection::GetTotalUnlockLevels() { return Prefs::GetInt(unlockedLevelsKey()); }

void LevelSelection::SetTotalUnlockLevels() {
    const int unlocked = GetTotalUnlockLevels();
    const int level = UIController::SelectedLevel;
    // Only the newest open level opens another: with 4 unlocked, level 4 stores 5, while level 2
    // changes nothing.
    if (level < kLevelsPerMode && level == unlocked) Prefs::SetInt(unlockedLevelsKey(), unlocked + 1);
}

int LevelSelection::GetTotalStarsInEachLevel(int levelno) { return Prefs::GetInt(starsKey(levelno)); }

void LevelSelection::SetTotalStarsInEachLevel(int newVal) {
    const int recorded = GetTotalStarsInEachLevel(UIController::SelectedLevel);
    if (UIController::LevelStar <= recorded) return;
    // Summed in 64 bits so a large newVal cannot overflow before the cap; 2 + 2 is stored as 3.
    const auto stars = std::min<std::int64_t>(kMostStars, std::int64_t{recorded} + newVal);
    Prefs::SetInt(starsKey(UIController::SelectedLevel), static_cast<int>(stars));
}

void LevelSelection::Initialize() {
    if (!Prefs::HasKey(unlockedLevelsKey())) Prefs::SetInt(unlockedLevelsKey(), 1);
}

void LevelSelection::UnlockAll() {
    if (Prefs::GetInt("unlock_all") == 1) Prefs::SetInt(unlockedLevelsKey(), kLevelsPerMode);
}

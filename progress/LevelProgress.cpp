/*
 * Builds store keys from the selected mode, and for stars the level too, then reads or updates the
 * counts there. Initialize must come before SetTotalUnlockLevels for a new mode: its count reads
 * 0, which no level from 1 up matches.
 */
#include "progress/LevelProgress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/platform/Prefs.h"
#include "progress/SelectionValues.h"

using engine::Prefs;

namespace {

constexpr int kLevelsPerMode = 10;
constexpr int kMostStars = 3;

std::string unlockedLevelsKey() { return "MissionMode_" + std::to_string(SelectionValues::SelectedMissionMode); }

std::string starsKey(int level) {
    return "MissionModeStars_" + std::to_string(SelectionValues::SelectedMissionMode) + "_" + std::to_string(level);
}

}  // namespace

int LevelProgress::GetTotalUnlockLevels() { return Prefs::GetInt(unlockedLevelsKey()); }

void LevelProgress::SetTotalUnlockLevels() {
    const int unlocked = GetTotalUnlockLevels();
    const int level = SelectionValues::SelectedLevel;
    if (level < kLevelsPerMode && level == unlocked) Prefs::SetInt(unlockedLevelsKey(), unlocked + 1);
}

int LevelProgress::GetTotalStarsInEachLevel(int levelno) { return Prefs::GetInt(starsKey(levelno)); }

void LevelProgress::SetTotalStarsInEachLevel(int newVal) {
    const int recorded = GetTotalStarsInEachLevel(SelectionValues::SelectedLevel);
    if (SelectionValues::LevelStar <= recorded) return;
    // LevelStar only decides whether to record; the amount added is newVal. With 2 recorded,
    // adding 2 gives 4, cut to 3.
    const auto stars = std::min<std::int64_t>(kMostStars, std::int64_t{recorded} + newVal);
    Prefs::SetInt(starsKey(SelectionValues::SelectedLevel), static_cast<int>(stars));
}

void LevelProgress::Initialize() {
    // Tests for the key, so progress already stored isn't set back to 1.
    if (!Prefs::HasKey(unlockedLevelsKey())) Prefs::SetInt(unlockedLevelsKey(), 1);
}

void LevelProgress::UnlockAll() {
    if (Prefs::GetInt("unlock_all") == 1) Prefs::SetInt(unlockedLevelsKey(), kLevelsPerMode);
}

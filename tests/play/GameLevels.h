#pragma once

#include <filesystem>

#include "play/LevelFile.h"

namespace testsupport {

inline constexpr int kLevelCount = 30;

// The game's own level file of levelNo (1..30), read as the game reads it.
inline LevelLoadResult ReadGameLevel(int levelNo) {
    return ReadLevelFile(std::filesystem::path(VELOCOR_LEVELS_DIR) / LevelFileName(levelNo));
}

}  // namespace testsupport

#pragma once

#include <array>
#include <filesystem>

#include "play/LevelFile.h"

// The thirty level files of the game (ten per mission mode), read once when the game
// starts; a level whose file was refused keeps its message.
class LevelLibrary {
public:
    static constexpr int kLevelCount = 30;
    static constexpr int kLevelsPerMode = 10;

    explicit LevelLibrary(const std::filesystem::path& folder);

    // levelNo 1..30.
    const LevelLoadResult& Level(int levelNo) const { return levels_[static_cast<std::size_t>(levelNo - 1)]; }

    // Where the game's own level files are: beside the sources the game was built from.
    static std::filesystem::path GameFolder();

private:
    std::array<LevelLoadResult, kLevelCount> levels_;
};

/*
 * Reads the thirty level files on construction, level n into slot n - 1, and names their folder.
 */
#include "scenes/LevelLibrary.h"

LevelLibrary::LevelLibrary(const std::filesystem::path& folder) {
    for (int levelNo = 1; levelNo <= kLevelCount; ++levelNo)
        levels_[static_cast<std::size_t>(levelNo - 1)] = ReadLevelFile(folder / LevelFileName(levelNo));
}

std::filesystem::path LevelLibrary::GameFolder() { return std::filesystem::path(VELOCOR_CONTENT_DIR) / "levels"; }

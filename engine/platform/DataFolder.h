#pragma once

#include <filesystem>

namespace engine {

// The folder where the game keeps its files, in order of preference: `given` (the player's
// choice on the command line; empty when none), else $XDG_DATA_HOME/velocor, else
// $HOME/.local/share/velocor. A relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
// Empty when none of them is known.
std::filesystem::path ResolveDataFolder(const std::filesystem::path& given);

// Resolves the folder and creates it when missing. When it cannot be created the log says
// so and the path is still returned: the settings store then falls back to memory.
std::filesystem::path PrepareDataFolder(const std::filesystem::path& given);

// The settings file inside a data folder; empty when the folder is.
std::filesystem::path SettingsFileIn(const std::filesystem::path& dataFolder);

}  // namespace engine

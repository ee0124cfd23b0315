#pragma once

#include <filesystem>

namespace engine {

// The folder where the game keeps its files, in order of preference: the one given with
// `--data-dir DIR` (or `--data-dir=DIR`) on the command line, else $XDG_DATA_HOME/velocor,
// else $HOME/.local/share/velocor. A relative $XDG_DATA_HOME is ignored, as the XDG rules
// ask. Empty when none of them is known.
std::filesystem::path ResolveDataFolder(int argc, const char* const* argv);

// Resolves the folder and creates it when missing. When it cannot be created the log says
// so and the path is still returned: the settings store then falls back to memory.
std::filesystem::path PrepareDataFolder(int argc, const char* const* argv);

// The settings file inside a data folder; empty when the folder is.
std::filesystem::path SettingsFileIn(const std::filesystem::path& dataFolder);

}  // namespace engine

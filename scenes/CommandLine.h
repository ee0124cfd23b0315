#pragma once

#include <filesystem>
#include <optional>

// What the player asked for when starting the game.
struct LaunchOptions {
    std::filesystem::path dataDir;   // empty: the usual place (see engine::ResolveDataFolder)
    bool headless = false;           // no window and no sound device
    std::filesystem::path scenario;  // a scripted session to play, headless
};

// Reads the command line into `options`. Returns the exit status when the game should stop
// straight away: 0 after printing --help, 2 after a message naming an unknown option or a
// bad value; empty when the game should go on.
std::optional<int> ReadCommandLine(int argc, const char* const* argv, LaunchOptions& options);

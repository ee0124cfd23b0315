#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "scenes/Screenshot.h"

// What the player asked for when starting the game.
struct LaunchOptions {
    std::filesystem::path dataDir;   // empty: the usual place (see engine::ResolveDataFolder)
    bool headless = false;           // no window and no sound device
    std::filesystem::path scenario;  // a scripted session to play, headless
    bool window = false;             // with a scenario: its frames shown in a window as they run
    // A picture of the main camera's view to save, headless: after the scenario when there
    // is one, else `screenshotAt` seconds into a plain run of the gameplay scene.
    std::filesystem::path screenshot;
    float screenshotAt = 0.0f;
    PictureSize screenshotSize;
    // A chart of the scenario's last ride (speed and the g the rider feels along the
    // track) to save as a PNG after the scenario.
    std::filesystem::path profile;
    // Windowed play written down as a scenario that replays it headless.
    std::filesystem::path record;
    // The scene a plain run (windowed or headless) starts at; empty for the game's first.
    std::string startScene;
    // Where a plain run writes the state it ended in, as a scenario's `dump` prints it.
    std::filesystem::path dumpAtExit;
    // Print the local analytics log and stop.
    bool analytics = false;
    // The address the more-games feed is fetched from, in place of the setting's.
    std::optional<std::string> feedUrl;
};

// Reads the command line into `options`. Returns the exit status when the game should stop
// straight away: 0 after printing --help, 2 after a message naming an unknown option or a
// bad value; empty when the game should go on.
std::optional<int> ReadCommandLine(int argc, const char* const* argv, LaunchOptions& options);

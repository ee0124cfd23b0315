// The game executable: reads the command line, opens the player's settings store, reads
// the level files and runs the game; with --scenario it plays that scripted session, and
// with --screenshot it saves a picture of the main camera's view at the end.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/app/ScenarioScript.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "scenes/CommandLine.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenario.h"
#include "scenes/GameSession.h"
#include "scenes/LevelLibrary.h"
#include "scenes/Screenshot.h"

namespace {

// Saves the screenshot asked for, if any; the exit status of the run that led up to it.
int TakeScreenshot(const LaunchOptions& options) {
    if (options.screenshot.empty() || SaveMainCameraView(options.screenshot, options.screenshotSize)) return 0;
    const auto& log = engine::Log::entries();
    std::cerr << "velocor: no screenshot saved: " << (log.empty() ? "see the log" : log.back().message) << '\n';
    return 1;
}

int PlayScenario(const LaunchOptions& options, const LevelLibrary& levels) {
    std::string error;
    const std::optional<engine::ScenarioScript> script = engine::ScenarioScript::Read(options.scenario, error);
    if (!script) {
        std::cerr << error << '\n';
        return 1;
    }
    GameSession session(levels);
    engine::ScenarioRunner runner(std::cout);
    AddGameCommands(runner, session);
    const int status = runner.Run(*script, std::cerr);
    return status != 0 ? status : TakeScreenshot(options);
}

// A plain headless run of the gameplay scene, for a picture of it so many seconds in.
int ShootGamePlay(const LaunchOptions& options, const LevelLibrary& levels) {
    GameSession session(levels);
    std::string why;
    if (!session.Start(kGamePlayScene, why)) {
        std::cerr << "velocor: " << why << '\n';
        return 1;
    }
    session.driver()->RunSeconds(options.screenshotAt);
    return TakeScreenshot(options);
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (const std::optional<int> status = ReadCommandLine(argc, argv, options)) return *status;
    // Scripted play keeps stdout for its dumps; the log then goes to the dump alone.
    engine::Log::setEcho(options.scenario.empty());
    const std::filesystem::path dataFolder = engine::PrepareDataFolder(options.dataDir);
    engine::SettingsStore store(engine::SettingsFileIn(dataFolder));
    engine::Prefs::Use(store);
    const LevelLibrary levels(LevelLibrary::GameFolder());
    if (!options.scenario.empty()) return PlayScenario(options, levels);
    if (!options.screenshot.empty()) return ShootGamePlay(options, levels);

    std::printf("Player data: %s\n", dataFolder.empty() ? "(kept in memory)" : dataFolder.c_str());
    std::printf("The game has no window yet: play it through a scenario, for example\n"
                "  velocor --scenario content/scenarios/first-ride.scenario\n");
    return 0;
}

// The game executable: reads the command line, opens the player's settings store, reads
// the level files and runs the game; with --scenario it plays that scripted session.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "engine/app/ScenarioRunner.h"
#include "engine/app/ScenarioScript.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "scenes/CommandLine.h"
#include "scenes/GameScenario.h"
#include "scenes/GameSession.h"
#include "scenes/LevelLibrary.h"

namespace {

int PlayScenario(const std::filesystem::path& file, const LevelLibrary& levels) {
    std::string error;
    const std::optional<engine::ScenarioScript> script = engine::ScenarioScript::Read(file, error);
    if (!script) {
        std::cerr << error << '\n';
        return 1;
    }
    GameSession session(levels);
    engine::ScenarioRunner runner(std::cout);
    AddGameCommands(runner, session);
    return runner.Run(*script, std::cerr);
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
    if (!options.scenario.empty()) return PlayScenario(options.scenario, levels);

    std::printf("Player data: %s\n", dataFolder.empty() ? "(kept in memory)" : dataFolder.c_str());
    std::printf("The game has no window yet: play it through a scenario, for example\n"
                "  velocor --scenario content/scenarios/first-ride.scenario\n");
    return 0;
}

#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/app/ScenarioScript.h"

namespace engine {

class HeadlessDriver;

// Plays a scenario file: each command the way a player or the outside world would act,
// between frames of the headless driver. The engine's own commands (clock, pref, wait,
// frames, frame, press, down, up, slider, tap, key, pointer, dump) are built in; the game adds its own
// (start, restart, speed, ...) and its parts of the dump.
//
// A command that cannot be carried out stops the run: its message, naming the file and
// the line, goes to the error stream and Run answers 1. A run to the end answers 0.
class ScenarioRunner {
public:
    // Carries out one command; answers why it could not, or an empty text when it did.
    using Handler = std::function<std::string(const ScenarioCommand&)>;
    // One member of the dump; it leaves the member out when it answers null.
    using DumpSection = std::function<nlohmann::ordered_json()>;

    explicit ScenarioRunner(std::ostream& out);

    // A command taking minWords to maxWords words; `usage` is shown when the count is wrong.
    void AddCommand(std::string name, int minWords, int maxWords, std::string usage, Handler handler);
    // A member of the dump, after the engine's own (label, scene, time, timeScale, prefs,
    // log, audio, ui), in the order added.
    void AddDumpSection(std::string name, DumpSection section);
    // The game once it runs; commands that act on it are refused while there is none.
    void setDriver(HeadlessDriver* driver) { driver_ = driver; }
    // Runs after every command carried out (the game ending itself between commands, say).
    void setAfterEachCommand(std::function<void()> hook) { afterEachCommand_ = std::move(hook); }
    HeadlessDriver* driver() const { return driver_; }

    int Run(const ScenarioScript& script, std::ostream& err);

    // The state as one JSON object, as `dump` prints it.
    nlohmann::ordered_json Dump(std::string_view label) { return DumpState(label, driver_ != nullptr); }
    // The same for a game that runs under a loop of its own (a window's) rather than the
    // runner's driver: the scene, the time, the sounds and the canvases as well.
    nlohmann::ordered_json DumpRunningGame(std::string_view label) { return DumpState(label, true); }

    // Why a command that needs the running game cannot act yet; empty when it can.
    std::string NeedsGame() const;

private:
    struct Command {
        int minWords;
        int maxWords;
        std::string usage;
        Handler handler;
    };
    void AddEngineCommands();
    nlohmann::ordered_json DumpState(std::string_view label, bool gameRuns);

    std::ostream& out_;
    HeadlessDriver* driver_ = nullptr;
    std::function<void()> afterEachCommand_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<std::pair<std::string, DumpSection>> sections_;  // in the order added
    std::size_t logLinesDumped_ = 0;
};

}  // namespace engine

/*
 * Plays a parsed scenario against a table of commands, each with its word limits, usage text and
 * handler. The constructor fills in the engine's commands, and others can be added. Run looks up
 * each command, checks its word count and calls the handler, whose empty answer means success and
 * whose text stops the run. Handlers that act on the game reach it through driver_, which is
 * borrowed and read at the time of the call, so a command that launches the game can set it for
 * the lines after.
 */
#include "engine/app/ScenarioRunner.h"

#include <cmath>

#include "engine/app/HeadlessDriver.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

std::string Quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

std::string NotANumber(std::string_view word) { return Quoted(word) + " is not a number"; }

// Turns a driver's outcome into a handler's answer. A refusal must carry a reason: Run would take
// an empty one for success.
std::string Refusal(const DriverOutcome& outcome) { return outcome ? std::string() : outcome.reason; }

std::string SetClock(const ScenarioCommand& command) {
    const std::string& word = command.words[0];
    // The sign picks the meaning: +3600 moves the clock an hour ahead and -60 a minute back, while
    // a word without a sign is read as a local date and time.
    if (word.starts_with('+') || word.starts_with('-')) {
        const std::optional<double> seconds = ScenarioNumber(word);
        if (!seconds) return NotANumber(word);
        Clock::Jump(*seconds);
        return {};
    }
    const std::optional<DateTime> time = DateTime::ParseIso(word);
    if (!time) return Quoted(word) + " is not a date and time such as 2026-12-23T08:00:00";
    Clock::SetLocal(*time);
    return {};
}

// The type decides how the value is read and stored, and its words match those InputRecorder
// writes. A refused value leaves the setting as it was.
std::string WritePref(const ScenarioCommand& command) {
    const std::string& type = command.words[0];
    const std::string& key = command.words[1];
    const std::string& value = command.words[2];
    if (type == "string") {
        Prefs::SetString(key, value);
    } else if (type == "int") {
        const std::optional<int> number = ScenarioInteger(value);
        if (!number) return Quoted(value) + " is not a 32-bit integer";
        Prefs::SetInt(key, *number);
    } else if (type == "float") {
        const std::optional<double> number = ScenarioNumber(value);
        // The limit sits just below the largest float, about 3.4028e38, so the cast cannot
        // overflow: 3.3e38 is stored, 3.5e38 refused.
        if (!number || std::abs(*number) > 3.4e38) return Quoted(value) + " is not a float";
        Prefs::SetFloat(key, static_cast<float>(*number));
    } else {
        return "the type " + Quoted(type) + " is none of int, float, string";
    }
    return {};
}

std::optional<PointerPhase> PointerPhaseNamed(std::string_view word) {
    if (word == "down") return PointerPhase::Down;
    if (word == "move") return PointerPhase::Move;
    if (word == "up") return PointerPhase::Up;
    return std::nullopt;
}

}  // namespace

ScenarioRunner::ScenarioRunner(std::ostream& out) : out_(out) { AddEngineCommands(); }

// A name already in the table gets the new command, which lets the game replace one of the
// engine's.
void ScenarioRunner::AddCommand(std::string name, int minWords, int maxWords, std::string usage, Handler handler) {
    commands_.insert_or_assign(std::move(name), Command{minWords, maxWords, std::move(usage), std::move(handler)});
}

void ScenarioRunner::AddDumpSection(std::string name, DumpSection section) {
    sections_.emplace_back(std::move(name), std::move(section));
}

std::string ScenarioRunner::NeedsGame() const {
    return driver_ ? std::string() : "the game is not running yet; start it first";
}

// Stops at the first command that fails; what the earlier ones did stays done. The driver, the
// commands and the count of dumped log lines live in the runner and carry over to a further Run.
int ScenarioRunner::Run(const ScenarioScript& script, std::ostream& err) {
    for (const ScenarioCommand& command : script.commands) {
        std::string reason;
        const auto found = commands_.find(command.name);
        if (found == commands_.end()) {
            reason = "unknown command " + Quoted(command.name);
        } else {
            const Command& known = found->second;
            const int words = static_cast<int>(command.words.size());
            // The count is checked before the handler runs, so a handler may index words up to its
            // minimum without looking; past that it has to ask for the size, as `key` and `dump`
            // do.
            reason = words < known.minWords || words > known.maxWords ? "usage: " + known.usage : known.handler(command);
        }
        if (!reason.empty()) {
            err << ScenarioMessage(script.file, command.line, reason) << '\n';
            return 1;
        }
        if (afterEachCommand_) afterEachCommand_();
    }
    return 0;
}

void ScenarioRunner::AddEngineCommands() {
    // Runs `act` on the driver once the game is running.
    const auto withGame = [this](auto act) {
        // The check is made at each call, because driver_ is still null when the constructor
        // registers these. The lambda keeps the runner's address, so the runner must stay in place
        // while its commands are in use.
        return [this, act](const ScenarioCommand& command) -> std::string {
            if (std::string why = NeedsGame(); !why.empty()) return why;
            return act(*driver_, command);
        };
    };
    // `clock` and `pref` go without withGame, as a recording gives them before its `start` line.
    AddCommand("clock", 1, 1, "clock 2026-12-23T08:00:00 | clock +SECONDS | clock -SECONDS", SetClock);
    AddCommand("pref", 3, 3, "pref int|float|string KEY VALUE", WritePref);
    AddCommand("wait", 1, 1, "wait SECONDS",
               withGame([](HeadlessDriver& driver, const ScenarioCommand& command) -> std::string {
                   const std::optional<double> seconds = ScenarioNumber(command.words[0]);
                   if (!seconds) return NotANumber(command.words[0]);
                   if (*seconds < 0) return "cannot wait a negative time";
                   return Refusal(driver.RunSeconds(static_cast<float>(*seconds)));
               }));
    AddCommand("frames", 1, 1, "frames N",
               withGame([](HeadlessDriver& driver, const ScenarioCommand& command) -> std::string {
                   const std::optional<int> count = ScenarioInteger(command.words[0]);
                   if (!count || *count < 0) return Quoted(command.words[0]) + " is not a count of frames";
                   driver.RunFrames(*count);
                   return {};
               }));
    AddCommand("press", 1, 1, "press OPERATION | press /PATH",
               withGame([](HeadlessDriver& driver, const ScenarioCommand& command) {
                   return Refusal(driver.Press(command.words[0]));
               }));
    // Separate from `up` so that time can pass in between: `down`, `frames 30`, `up` holds the
    // button for 30 frames.
    AddCommand("down", 1, 1, "down OPERATION | down /PATH",
               withGame([](HeadlessDriver& driver, const ScenarioCommand& command) {
                   return Refusal(driver.PointerDown(command.words[0]));
               }));
    AddCommand("up", 1, 1, "up OPERATION | up /PATH", withGame([](HeadlessDriver& driver, const ScenarioCommand& command) {
                   return Refusal(driver.PointerUp(command.words[0]));
               }));
    AddCommand("slider", 2, 2, "slider /PATH VALUE",
               withGame([](HeadlessDriver& driver, const ScenarioCommand& command) -> std::string {
                   const std::optional<double> value = ScenarioNumber(command.words[1]);
                   if (!value) return NotANumber(command.words[1]);
                   return Refusal(driver.DragSlider(command.words[0], static_cast<float>(*value)));
               }));
    AddCommand("tap", 2, 2, "tap X Y", withGame([](HeadlessDriver& driver, const ScenarioCommand& command) -> std::string {
                   const std::optional<double> x = ScenarioNumber(command.words[0]);
                   const std::optional<double> y = ScenarioNumber(command.words[1]);
                   // Names the first word that is wrong: for `tap 5 abc` x was read, so the
                   // message quotes abc.
                   if (!x || !y) return NotANumber(x ? command.words[1] : command.words[0]);
                   driver.Tap({static_cast<float>(*x), static_cast<float>(*y)});
                   return {};
               }));
    // Unlike `frames 1`, this gives the frame its own length and first publishes the axes from
    // held keys and pointer motion, which the lines of a recording rely on.
    AddCommand("frame", 1, 1, "frame SECONDS",
               withGame([](HeadlessDriver& driver, const ScenarioCommand& command) -> std::string {
                   const std::optional<double> seconds = ScenarioNumber(command.words[0]);
                   if (!seconds) return NotANumber(command.words[0]);
                   return Refusal(driver.RunWindowFrame(static_cast<float>(*seconds)));
               }));
    AddCommand("key", 1, 2, "key NAME | key NAME down|up",
               withGame([](HeadlessDriver& driver, const ScenarioCommand& command) -> std::string {
                   const std::string& key = command.words[0];
                   // One word is a press that lets go by itself a frame later; with `down` the key
                   // is held until an `up`, the form InputRecorder writes.
                   if (command.words.size() == 1)
                       driver.KeyDown(key);
                   else if (command.words[1] == "down")
                       driver.HoldKey(key);
                   else if (command.words[1] == "up")
                       driver.LetGoKey(key);
                   else
                       return Quoted(command.words[1]) + " is neither down nor up";
                   return {};
               }));
    AddCommand("pointer", 3, 3, "pointer down|move|up X Y",
               withGame([](HeadlessDriver& driver, const ScenarioCommand& command) -> std::string {
                   const std::optional<PointerPhase> phase = PointerPhaseNamed(command.words[0]);
                   if (!phase) return Quoted(command.words[0]) + " is none of down, move, up";
                   const std::optional<double> x = ScenarioNumber(command.words[1]);
                   const std::optional<double> y = ScenarioNumber(command.words[2]);
                   if (!x || !y) return NotANumber(x ? command.words[2] : command.words[1]);
                   driver.MouseEvent(*phase, {static_cast<float>(*x), static_cast<float>(*y)});
                   return {};
               }));
    // Works without a game, so the settings can be looked at before the start. The object goes out
    // on one line, and the flush hands it over before the next command runs.
    AddCommand("dump", 0, 1, "dump | dump LABEL", [this](const ScenarioCommand& command) {
        out_ << Dump(command.words.empty() ? std::string_view() : command.words[0]).dump() << '\n';
        out_.flush();
        return std::string();
    });
}

}  // namespace engine

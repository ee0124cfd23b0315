/*
 * Writes the scenario lines that play a windowed run back. WriteLaunch has to come first, and Hear
 * has to get a frame's events before TakeFrame writes that frame's line, because on replay the
 * `frame` command runs with the keys and the pointer as the lines above it left them. Settings and
 * key names go through ScenarioWord, so that ScenarioScript reads them back unchanged.
 */
#include "engine/app/InputRecorder.h"

#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/ScenarioScript.h"
#include "engine/app/TopCanvas.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"

namespace engine {
namespace {

// The type word and the value word of a setting's `pref` line.
struct PrefWords {
    const char* type;
    // Empty when the text holds a double quote or a newline, which a scenario word cannot carry.
    std::optional<std::string> value;
};

PrefWords WordsOf(const SettingValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return {"int", std::to_string(*number)};
    if (const auto* number = std::get_if<float>(&value)) {
        std::ostringstream text;
        text.precision(std::numeric_limits<float>::max_digits10);
        text << *number;
        return {"float", text.str()};
    }
    return {"string", ScenarioWord(std::get<std::string>(value))};
}

}  // namespace

// The stream is kept by reference, so it must outlive the recorder, and its precision stays
// changed for whoever else writes to it.
InputRecorder::InputRecorder(std::ostream& out) : out_(out) {
    // Enough digits for every float to read back as itself.
    out_.precision(std::numeric_limits<float>::max_digits10);
}

void InputRecorder::WriteLaunch(std::string_view scene) {
    out_ << "# A windowed run, recorded; play it with --scenario in a fresh data folder.\n";
    out_ << "clock " << Clock::now().ToIsoString() << '\n';
    for (const SettingEntry& entry : Prefs::Store().entries()) {
        const PrefWords words = WordsOf(entry.value);
        const std::optional<std::string> key = ScenarioWord(entry.key);
        if (!key || !words.value) {
            Log::Warning("Recording: the setting '" + entry.key + "' cannot be written in a scenario; left out");
            continue;
        }
        out_ << "pref " << words.type << ' ' << *key << ' ' << *words.value << '\n';
    }
    out_ << "start";
    if (!scene.empty()) out_ << ' ' << scene;
    out_ << '\n';
}

void InputRecorder::WritePointer(const char* phase, int x, int y, glm::ivec2 windowSize) {
    // SDL counts y down from the window's top, the screen point up from its bottom: y 700 in a
    // window 720 high becomes 20.
    const glm::vec2 screenPoint{static_cast<float>(x), static_cast<float>(windowSize.y - y)};
    const glm::vec2 canvasPoint = ScreenToTopCanvas(screenPoint);
    out_ << "pointer " << phase << ' ' << canvasPoint.x << ' ' << canvasPoint.y << '\n';
}

void InputRecorder::Hear(const SDL_Event& event, glm::ivec2 windowSize) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeat adds nothing on replay, where a key stays down until its `up` line.
            if (event.key.repeat) return;
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            if (!name || !*name) return;
            // A name with a space comes out quoted, as in key "Left Shift" down; one holding a
            // double quote is dropped.
            if (const std::optional<std::string> word = ScenarioWord(name))
                out_ << "key " << *word << (event.type == SDL_KEYDOWN ? " down" : " up") << '\n';
            return;
        }
        case SDL_MOUSEMOTION: WritePointer("move", event.motion.x, event.motion.y, windowSize); return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            WritePointer(event.type == SDL_MOUSEBUTTONDOWN ? "down" : "up", event.button.x, event.button.y,
                         windowSize);
            return;
        default: return;
    }
}

float InputRecorder::TakeFrame(float measuredSeconds) {
    // These frames get no line, since `start` runs them itself on replay; the caller has to run
    // the length returned, not the one measured.
    if (framesTaken_ < HeadlessDriver::kLaunchFrames) {
        ++framesTaken_;
        return HeadlessDriver::kDefaultFrameSeconds;
    }
    // Flushed each frame: the run a bug report needs is often one that crashed.
    out_ << "frame " << measuredSeconds << '\n' << std::flush;
    return measuredSeconds;
}

}  // namespace engine

#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/ScenarioRunner.h"
#include "engine/app/ScenarioScript.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "scenes/GameScenario.h"
#include "scenes/GameSession.h"
#include "scenes/LevelLibrary.h"

namespace scenetest {

using Json = nlohmann::ordered_json;

// The game as its executable plays a scenario: a run of the game with its own level files,
// the game's scenario commands, a store in memory that outlives restarts, and the dumps
// read back as JSON.
class GameScenarioFixture : public ::testing::Test {
protected:
    GameScenarioFixture() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        engine::Prefs::Use(store);
        engine::AudioBackend::install(std::make_unique<engine::SilentAudioBackend>());
        AddGameCommands(runner, session);
    }
    ~GameScenarioFixture() override {
        session.Stop();
        engine::Clock::UseRealTime();
    }

    // Plays the scenario; the test fails, with the runner's message, unless it ran to its end.
    void Play(std::string_view text) {
        std::string error;
        const std::optional<engine::ScenarioScript> script = engine::ScenarioScript::Parse(text, "test.scenario", error);
        ASSERT_TRUE(script) << error;
        std::ostringstream err;
        ASSERT_EQ(runner.Run(*script, err), 0) << err.str();
    }

    // The dump printed with this label; the test fails without one.
    Json Dumped(std::string_view label) const {
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            Json dump = Json::parse(line);
            if (dump["label"] == label) return dump;
        }
        ADD_FAILURE() << "no dump labelled " << label;
        return Json::object();
    }

    // A dump's ui list; none while the game is not running.
    static Json UiList(const Json& dump) { return dump.value("ui", Json::array()); }
    // The entry of a dump's ui list at that path (null when there is none).
    static Json Ui(const Json& dump, std::string_view path) {
        for (const Json& entry : UiList(dump))
            if (entry["path"] == path) return entry;
        return nullptr;
    }
    static bool Shown(const Json& dump, std::string_view path) {
        const Json entry = Ui(dump, path);
        return entry.is_object() && entry["active"] == true;
    }
    // Whether a button with that binding is shown and can be pressed.
    static bool Pressable(const Json& dump, std::string_view binding) {
        for (const Json& entry : UiList(dump))
            if (entry.value("button", "") == binding && entry["active"] == true && entry.value("interactable", false))
                return true;
        return false;
    }

    static const LevelLibrary& Levels() {
        static const LevelLibrary levels(LevelLibrary::GameFolder());
        return levels;
    }

    engine::SettingsStore store;
    std::ostringstream out;
    engine::ScenarioRunner runner{out};
    GameSession session{Levels()};
};

}  // namespace scenetest

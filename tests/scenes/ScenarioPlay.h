#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/ScenarioRunner.h"
#include "engine/app/ScenarioScript.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "scenes/GameScenario.h"
#include "scenes/GameSession.h"
#include "scenes/LevelLibrary.h"

namespace scenetest {

// The game's thirty levels, read once for every test of the suite.
inline const LevelLibrary& GameLevels() {
    static const LevelLibrary levels(LevelLibrary::GameFolder());
    return levels;
}

// What a scenario left behind: its exit status, what it wrote on stderr and every dump.
struct ScenarioResult {
    int status = 0;
    std::string errors;
    std::vector<nlohmann::json> dumps;

    // The dump with that label; fails the test when there is none.
    const nlohmann::json& At(std::string_view label) const {
        for (const nlohmann::json& dump : dumps)
            if (dump.value("label", "") == label) return dump;
        ADD_FAILURE() << "no dump labelled " << label;
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }
};

// The ui entry of the object at that path in a dump; an empty object when there is none.
inline nlohmann::json UiAt(const nlohmann::json& dump, std::string_view path) {
    for (const nlohmann::json& entry : dump.value("ui", nlohmann::json::array()))
        if (entry.value("path", "") == path) return entry;
    return nlohmann::json::object();
}

inline bool Shown(const nlohmann::json& dump, std::string_view path) { return UiAt(dump, path).value("active", false); }

// Whether a button bound to that operation is shown and can be pressed.
inline bool Pressable(const nlohmann::json& dump, std::string_view operation) {
    for (const nlohmann::json& entry : dump.value("ui", nlohmann::json::array()))
        if (entry.value("button", "") == operation && entry.value("active", false) &&
            entry.value("interactable", false))
            return true;
    return false;
}

inline std::string TextAt(const nlohmann::json& dump, std::string_view path) {
    return UiAt(dump, path).value("text", std::string());
}

// Checks that a recording's replay ended where the recorded run did: the scene, the
// process-wide values, the time, the cart's place and the speed slider.
inline void ExpectSameEnd(const nlohmann::json& replayed, const nlohmann::json& recorded) {
    constexpr const char* kSpeedSlider = "/GamePlay_Panel/Canvas/BtnsPanel/speedSlider";
    EXPECT_EQ(replayed["scene"], recorded["scene"]);
    EXPECT_EQ(replayed["statics"], recorded["statics"]);
    EXPECT_NEAR(replayed["time"].get<double>(), recorded["time"].get<double>(), 1e-4);
    EXPECT_NEAR(UiAt(replayed, kSpeedSlider).value("value", -1.0), UiAt(recorded, kSpeedSlider).value("value", -2.0),
                1e-5);
    ASSERT_TRUE(recorded.contains("cart") && replayed.contains("cart"));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(replayed["cart"]["position"][axis].get<double>(), recorded["cart"]["position"][axis].get<double>(),
                    1e-3);
}

// Plays scenario text in this process, as `velocor --scenario` would, over a settings
// store in memory that outlives the session (a restart keeps it).
class ScenarioPlay : public ::testing::Test {
protected:
    ScenarioPlay() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
        engine::Prefs::Use(store);
    }

    // Plays the text as one scenario; the session it starts stays running for the next.
    ScenarioResult Play(std::string_view text) {
        ScenarioResult result;
        std::string error;
        const auto script = engine::ScenarioScript::Parse(text, "test.scenario", error);
        if (!script) {
            result.status = -1;
            result.errors = error;
            return result;
        }
        std::ostringstream out;
        std::ostringstream err;
        engine::ScenarioRunner runner(out);
        AddGameCommands(runner, session);
        // A script may go on with the run an earlier one started.
        if (session.running()) runner.setDriver(session.driver());
        result.status = runner.Run(*script, err);
        result.errors = err.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) result.dumps.push_back(nlohmann::json::parse(line));
        return result;
    }

    engine::SettingsStore store;
    GameSession session{GameLevels()};
};

}  // namespace scenetest

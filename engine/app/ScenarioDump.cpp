// What `dump` prints: the engine's part of the state. The game adds its own members.

#include <charconv>
#include <cstdlib>
#include <variant>

#include "engine/app/ScenarioRunner.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/UiDescription.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as it (0.1f prints as 0.1, not as
// 0.10000000149011612); JSON keeps the decimal point of a whole float (2.0).
Json Number(float value) {
    // The shortest form of a float is well under 32 characters, so there is room for the
    // terminator that strtod needs and to_chars does not write.
    char text[32];
    const auto [end, fault] = std::to_chars(text, text + sizeof text, value);
    *end = '\0';
    return fault == std::errc() ? Json(std::strtod(text, nullptr)) : Json(static_cast<double>(value));
}

Json Vector(const glm::vec3& v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

Json Settings() {
    Json prefs = Json::object();
    for (const SettingEntry& entry : engine::Prefs::Store().entries()) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // Floats alone need their shortest decimal; an integer or a string goes in as it
                // is.
                if constexpr (std::is_same_v<T, float>)
                    prefs[entry.key] = Number(value);
                else
                    prefs[entry.key] = value;
            },
            entry.value);
    }
    return prefs;
}

Json Sounds() {
    auto* silent = dynamic_cast<SilentAudioBackend*>(&AudioBackend::current());
    // With another backend there is nothing to report: the null makes DumpState leave `audio` out.
    if (!silent) return nullptr;
    const SilentAudioBackend::Report report = silent->TakeReport();
    return Json{{"music", report.music},
                {"musicPlaying", report.musicPlaying},
                {"effects", report.effects},
                {"volume", Number(report.volume)},
                {"paused", report.paused}};
}

// Lists the objects in the order DescribeCanvases gives them, each with its path and active state;
// the other members appear when the object has them.
Json Canvases() {
    Json objects = Json::array();
    for (const UiObjectDescription& object : DescribeCanvases()) {
        Json entry{{"path", object.path}, {"active", object.active}};
        // A scale of one is left out, so a missing `scale` means (1, 1, 1).
        if (object.scale != glm::vec3(1.0f)) entry["scale"] = Vector(object.scale);
        if (object.text) entry["text"] = *object.text;
        if (object.sprite) entry["sprite"] = *object.sprite;
        if (object.fill) entry["fill"] = Number(*object.fill);
        // Of several operations the first one stands for the button.
        if (object.buttonOperations && !object.buttonOperations->empty())
            entry["button"] = object.buttonOperations->front();
        if (object.interactable) entry["interactable"] = *object.interactable;
        if (object.sliderValue) entry["value"] = Number(*object.sliderValue);
        objects.push_back(std::move(entry));
    }
    return objects;
}

}  // namespace

// Builds the dump in the order it prints, since ordered_json keeps members as inserted. A dump is
// not a pure read: it moves logLinesDumped_ on, so the next one shows just the log lines added
// since. After a dump at 5 lines, one at 8 prints the lines at indices 5, 6 and 7.
nlohmann::ordered_json ScenarioRunner::DumpState(std::string_view label, bool gameRuns) {
    Json state = Json::object();
    if (!label.empty()) state["label"] = label;
    if (gameRuns) {
        state["scene"] = SceneManager::GetActiveScene().name();
        state["time"] = Number(Time::time());
        state["timeScale"] = Number(Time::timeScale());
    }
    state["prefs"] = Settings();
    const std::vector<LogEntry>& log = Log::entries();
    if (logLinesDumped_ > log.size()) logLinesDumped_ = 0;  // the log was cleared since
    Json lines = Json::array();
    for (std::size_t i = logLinesDumped_; i < log.size(); ++i) lines.push_back(log[i].message);
    logLinesDumped_ = log.size();
    state["log"] = std::move(lines);
    if (gameRuns) {
        if (Json audio = Sounds(); !audio.is_null()) state["audio"] = std::move(audio);
        state["ui"] = Canvases();
    }
    // Sections run even while no game does, so each has to cope with that and may answer null. One
    // named like a member already there replaces its value in place.
    for (const auto& [name, section] : sections_)
        if (Json member = section(); !member.is_null()) state[name] = std::move(member);
    return state;
}

}  // namespace engine

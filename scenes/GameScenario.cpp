/*
 * Connects the game to the scenario runner: text commands start a session, restart it or drag the
 * ride's slider, and dump sections report the game's state as JSON. The runner borrows its driver
 * from the session, so a command that replaces or ends the run must also hand over the new driver
 * or clear the old one. A hook run after each command ends the session once the game has asked to
 * quit. The registered handlers keep references to the runner and the session, so both must
 * outlive their use.
 */
#include "scenes/GameScenario.h"

#include <glm/geometric.hpp>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "play/BaseUI.h"
#include "progress/RideCounters.h"
#include "progress/SelectionValues.h"
#include "ride/SpeedControl.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "scenes/AdsScenario.h"
#include "scenes/GameSession.h"
#include "scenes/MoreGamesViews.h"

namespace {

using Json = nlohmann::ordered_json;
using Velocor::Track::SpeedControl;
using Velocor::Track::TrackCart;

Json Vector(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Reads only process-wide values, so this section needs no running game; after a stop it shows
// what the reset left.
Json Statics() {
    return Json{{"SelectedMissionMode", SelectionValues::SelectedMissionMode},
                {"SelectedLevel", SelectionValues::SelectedLevel},
                {"LevelStar", SelectionValues::LevelStar},
                {"ex", RideCounters::ex},
                {"fr", RideCounters::fr},
                {"isPause", RideCounters::isPause},
                {"isPlayerDieOnce", RideCounters::isPlayerDieOnce},
                {"show", BaseUI::show}};
}

// Null without an engine or a cart. A cart with no body reads speed 0, and one with no track an
// empty path; onTrack also needs the cart component to be enabled.
Json Cart() {
    if (!engine::Engine::exists()) return nullptr;
    const TrackCart* cart = engine::FindObjectOfType<TrackCart>(true);
    if (!cart) return nullptr;
    const auto* body = cart->gameObject().GetComponent<engine::Rigidbody>();
    const Velocor::Track::Track* track = cart->CurrentTrack();
    return Json{{"position", Vector(cart->transform().position())},
                {"speed", body ? glm::length(body->velocity()) : 0.0f},
                {"track", track ? track->gameObject().path() : std::string()},
                {"onTrack", track != nullptr && cart->enabled()}};
}

// The slider of the level being played, as the ride controls show it.
engine::Slider* PlayedSlider() {
    const SpeedControl* control = engine::FindObjectOfType<SpeedControl>();
    const int level = SelectionValues::SelectedLevel;
    // Levels count from 1 and courses from 0: level 3 takes courses[2], and with ten courses level
    // 11 gives null.
    if (!control || level < 1 || level > static_cast<int>(control->courses.size())) return nullptr;
    return control->courses[static_cast<std::size_t>(level - 1)].speedSlider.get();
}

}  // namespace

// The handlers below return an empty string on success and the reason as text otherwise.
void AddGameCommands(engine::ScenarioRunner& runner, GameSession& session) {
    runner.AddCommand("start", 0, 1, "start | start SCENE", [&runner, &session](const engine::ScenarioCommand& c) {
        std::string why;
        const bool started = session.Start(c.words.empty() ? std::string_view() : c.words[0], why);
        // Set on failure too: the attempt has already destroyed the earlier run's driver, and
        // driver() is then null.
        runner.setDriver(session.driver());
        return started ? std::string() : why;
    });
    runner.AddCommand("restart", 0, 0, "restart", [&runner, &session](const engine::ScenarioCommand&) {
        session.Stop();
        std::string why;
        const bool started = session.Start({}, why);
        runner.setDriver(session.driver());
        return started ? std::string() : why;
    });
    runner.AddCommand("speed", 1, 1, "speed VALUE", [&runner](const engine::ScenarioCommand& c) -> std::string {
        if (std::string why = runner.NeedsGame(); !why.empty()) return why;
        const std::optional<double> value = engine::ScenarioNumber(c.words[0]);
        if (!value) return "'" + c.words[0] + "' is not a number";
        const engine::Slider* slider = PlayedSlider();
        // A course's slider can exist while its object or a parent is inactive, so finding it is
        // not enough.
        if (!slider || !slider->gameObject().activeInHierarchy()) return "no level is being ridden";
        const engine::DriverOutcome dragged =
            runner.driver()->DragSlider(slider->gameObject().path(), static_cast<float>(*value));
        return dragged ? std::string() : dragged.reason;
    });
    // The address counts from the next launch on (start, restart), as the command line's would.
    runner.AddCommand("feed", 1, 1, "feed URL", [](const engine::ScenarioCommand& c) -> std::string {
        if (!engine::IsWebAddress(c.words[0])) return "'" + c.words[0] + "' is not an http or https address";
        moregames::SetLaunchFeedAddress(c.words[0]);
        return {};
    });
    runner.AddDumpSection("statics", Statics);
    runner.AddDumpSection("urls", [] { return Json(engine::Application::openedUrls()); });
    runner.AddDumpSection("cart", Cart);
    AddAdsCommands(runner);
    // The game ended itself: it is gone until the next start.
    runner.setAfterEachCommand([&runner, &session] {
        // The quit handler only raises a flag; stopping here keeps the engine from being destroyed
        // inside one of its own frames.
        if (!session.quitRequested()) return;
        session.Stop();
        runner.setDriver(nullptr);
    });
}

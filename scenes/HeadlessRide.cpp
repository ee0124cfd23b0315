#include "scenes/HeadlessRide.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"
#include "progress/RideCounters.h"
#include "progress/SelectionValues.h"
#include "ride/TrackCart.h"
#include "scenes/Autopilot.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameSession.h"

namespace {

constexpr const char* kHud = "/GamePlay_Panel/Canvas/";
// How often the ride says where the cart is, in seconds of game time.
constexpr float kPositionEvery = 5.0f;
// The game time after which the told ride gives up: more than any level's own time.
constexpr float kLongestRide = 120.0f;
// The frames the level-complete panel may take to fill its labels.
constexpr int kPanelFrames = 180;
constexpr const char* kTotalBonus = "levelClearPanel/totalBonus_lbl";

const engine::GameObject* HudObject(const char* name) { return engine::GameObject::Find(std::string(kHud) + name); }

bool Shown(const char* name) {
    const engine::GameObject* object = HudObject(name);
    return object && object->activeInHierarchy();
}

std::string TextOf(const char* name) {
    const engine::GameObject* object = HudObject(name);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text && object->activeInHierarchy() ? text->text() : std::string();
}

// One line of the ride's story, after the game time it happened at.
void Say(std::ostream& out, const std::string& what) {
    char at[16];
    std::snprintf(at, sizeof at, "%6.1f s  ", static_cast<double>(engine::Time::time()));
    out << at << what << '\n' << std::flush;
}

// What changed on the ride since the last look, told as it happens.
class RideStory {
public:
    explicit RideStory(std::ostream& out) : out_(out) {}

    void Look(const Autopilot& pilot) {
        std::string count = TextOf("StartTimer");
        if (!count.empty() && count != countdown_) Say(out_, "countdown: " + count);
        countdown_ = std::move(count);
        if (RideCounters::ex != ex_) Say(out_, "excitement: " + std::to_string(RideCounters::ex) + " points");
        if (RideCounters::fr != fr_) Say(out_, "fear: " + std::to_string(RideCounters::fr) + " points");
        if (SelectionValues::LevelStar > stars_)
            Say(out_, "a star picked up: " + std::to_string(SelectionValues::LevelStar) + " stars");
        ex_ = RideCounters::ex;
        fr_ = RideCounters::fr;
        stars_ = SelectionValues::LevelStar;
        if (engine::Time::time() >= nextPosition_) {
            nextPosition_ += kPositionEvery;
            const auto* cart = engine::FindObjectOfType<Velocor::Track::TrackCart>();
            const auto* body = cart ? cart->GetComponent<engine::Rigidbody>() : nullptr;
            char where[96];
            std::snprintf(where, sizeof where, "%.0f of %.0f units along, at %.1f units per second",
                          static_cast<double>(pilot.CartDistance()), static_cast<double>(pilot.courseLength()),
                          static_cast<double>(body ? glm::length(body->velocity()) : 0.0f));
            Say(out_, where);
        }
    }

private:
    std::ostream& out_;
    std::string countdown_;
    int ex_ = 0;
    int fr_ = 0;
    int stars_ = SelectionValues::LevelStar;
    float nextPosition_ = 0.0f;
};

}  // namespace

HeadlessRideEnd PlayHeadlessRide(const LevelLibrary& levels, std::ostream& out, const std::atomic<bool>& interrupted,
                                 bool realTime, const std::function<void(GameSession&)>& atEnd) {
    // A ride the player did not play leaves their progress as it was.
    engine::SettingsStore& playersStore = engine::Prefs::Store();
    engine::SettingsStore store;
    engine::Prefs::Use(store);
    struct GiveBack {
        engine::SettingsStore& store;
        ~GiveBack() { engine::Prefs::Use(store); }
    } giveBack{playersStore};
    GameSession session(levels);
    std::string why;
    if (!session.Start(kGamePlayScene, why)) {
        out << "The ride cannot start: " << why << '\n';
        return HeadlessRideEnd::CouldNotStart;
    }
    engine::HeadlessDriver& driver = *session.driver();
    const auto frameLength = std::chrono::duration<double>(driver.frameSeconds());
    // Paces the frames in real time if asked; whether the ride goes on.
    const auto goOn = [&] {
        if (realTime) std::this_thread::sleep_for(frameLength);
        return !interrupted && !session.quitRequested() && engine::Time::time() < kLongestRide;
    };
    out << "A ride of mode " << SelectionValues::SelectedMissionMode << ", level " << SelectionValues::SelectedLevel
        << ", played by the autopilot:\n";
    // A new player first sees the story and is asked how to steer; the slider it is.
    while (!driver.Press("Task_1.Skip_Button()") && goOn()) driver.RunFrame();
    while (!Shown("vehicleContrlsPanel") && !Shown("BtnsPanel") && goOn()) driver.RunFrame();
    if (Shown("vehicleContrlsPanel")) driver.Press("UIManager.ControlSelectionBtnClicked(Buttons)");

    Autopilot pilot(driver, SelectionValues::SelectedLevel == 1);
    if (!pilot.ready()) {
        out << "The ride cannot start: the level has no cart on its course\n";
        return HeadlessRideEnd::CouldNotStart;
    }
    RideStory story(out);
    while (!Shown("levelClearPanel") && !Shown("gameOverPanel") && goOn()) {
        pilot.RideFrame();
        story.Look(pilot);
    }
    const HeadlessRideEnd end = Shown("levelClearPanel") ? HeadlessRideEnd::Completed
                                : Shown("gameOverPanel") ? HeadlessRideEnd::Failed
                                                         : HeadlessRideEnd::Stopped;
    if (end == HeadlessRideEnd::Completed) {
        // The panel fills its labels as it comes up.
        for (int i = 0; i < kPanelFrames && TextOf(kTotalBonus).empty(); ++i) driver.RunFrame();
        Say(out, "level complete: total bonus " + TextOf(kTotalBonus));
    } else {
        Say(out, end == HeadlessRideEnd::Failed ? "game over" : "the ride was stopped");
    }
    if (atEnd) atEnd(session);
    session.Stop();
    return end;
}

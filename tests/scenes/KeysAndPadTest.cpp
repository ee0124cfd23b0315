// The gameplay scene under a keyboard and a game pad: Escape as back or pause, and the
// speed slider held with the arrows.

#include <string>

#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

using scenetest::Shown;

constexpr const char* kCanvas = "/GamePlay_Panel/Canvas/";
// Scenario lines placed before start, so the game finds both values when it launches. They mark a
// player who has ridden before; without them the controls panel comes up, as the new player's test
// below shows.
constexpr const char* kReturningPlayer = "pref int VideoPlayCounter 1\npref int VehicleControls 1\n";

std::string Hud(const char* name) { return std::string(kCanvas) + name; }

// Key state is reached through static calls and so outlives a test. Resetting it on both sides
// keeps a key still held when an assertion ends a test from reaching the next one.
class KeysAndPad : public scenetest::ScenarioPlay {
protected:
    KeysAndPad() { engine::Input::Reset(); }
    ~KeysAndPad() override { engine::Input::Reset(); }
};

TEST_F(KeysAndPad, EscapeClosesTheTipThenPausesAndResumesTheRide) {
    // Three Escapes meet three states in turn: an open tip, a running ride and a paused one. The
    // wait after the second must run out although timeScale is then 0, or the later commands would
    // not be reached.
    const scenetest::ScenarioResult run =
        Play(std::string(kReturningPlayer) + "start GamePlay\nwait 3\ndump tip\nkey Escape\nwait 0.5\ndump riding\n"
                                             "key Escape\nwait 0.5\ndump paused\nkey Escape\nwait 0.5\ndump resumed\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(Shown(run.At("tip"), Hud("Tip1"))) << "level 1 shows its first tip over the controls";
    const nlohmann::json& riding = run.At("riding");
    EXPECT_FALSE(Shown(riding, Hud("Tip1"))) << "Escape is the tip's OK";
    // Together with the hidden tip this shows that one key press does one thing: closing the tip
    // must not also pause the ride.
    EXPECT_FALSE(Shown(riding, Hud("pausePanel")));
    EXPECT_FALSE(riding["statics"]["isPause"]);
    const nlohmann::json& paused = run.At("paused");
    EXPECT_TRUE(Shown(paused, Hud("pausePanel")));
    EXPECT_TRUE(paused["statics"]["isPause"]);
    EXPECT_EQ(paused["timeScale"], 0.0);
    const nlohmann::json& resumed = run.At("resumed");
    EXPECT_FALSE(Shown(resumed, Hud("pausePanel")));
    EXPECT_FALSE(resumed["statics"]["isPause"]);
    EXPECT_EQ(resumed["timeScale"], 1.0);
}

TEST_F(KeysAndPad, EscapeLeavesAPanelWithoutABackButtonOpenAndDoesNotPause) {
    // A new player's first ride offers the controls panel, which only a choice closes.
    const scenetest::ScenarioResult run =
        Play("start GamePlay\npress Task_1.Skip_Button()\nwait 4\ndump offered\nkey Escape\nwait 0.5\ndump after\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // An assertion rather than an expectation, because the checks after Escape mean nothing unless
    // the panel was open before it.
    ASSERT_TRUE(Shown(run.At("offered"), Hud("vehicleContrlsPanel")));
    const nlohmann::json& after = run.At("after");
    EXPECT_TRUE(Shown(after, Hud("vehicleContrlsPanel")));
    EXPECT_FALSE(Shown(after, Hud("pausePanel")));
    EXPECT_FALSE(after["statics"]["isPause"]);
}

TEST_F(KeysAndPad, TheRightArrowHeldDrivesThePlayedLevelsSpeedSlider) {
    // The Escape closes the tip. The game goes on living in the fixture's session after Play
    // returns, which lets the test find the slider and step the driver by hand.
    ASSERT_EQ(Play(std::string(kReturningPlayer) + "start GamePlay\nwait 3\nkey Escape\nwait 0.5\n").status, 0);
    engine::GameObject* object = engine::GameObject::Find(Hud("BtnsPanel/speedSlider"));
    ASSERT_NE(object, nullptr);
    const engine::Slider& slider = *object->GetComponent<engine::Slider>();
    const float low = slider.minValue();
    const float span = slider.maxValue() - low;
    ASSERT_GT(span, 0.0f);
    engine::Input::PressKey("Right");
    session.driver()->RunSeconds(0.75f);
    engine::Input::ReleaseKey("Right");
    // One more frame after the release, so the slider is read with the key already up.
    session.driver()->RunFrames(1);
    // Starting at its minimum, the slider crosses half its range in 0.75 s, which makes 1.5 s for
    // the whole. The tolerance is a sixtieth of the range: on a slider from 0 to 60 the value must
    // lie between 29 and 31.
    EXPECT_NEAR(slider.value(), low + span / 2.0f, span / 60.0f);
    // No start command here: this scenario carries on with the ride already running and the slider
    // where the key left it.
    const scenetest::ScenarioResult later = Play("wait 3\ndump later\n");
    ASSERT_EQ(later.status, 0) << later.errors;
    EXPECT_GT(later.At("later")["cart"]["speed"].get<double>(), 1.0) << "the course answers to the slider";
}

}  // namespace

/*
 * Runs scenario texts against a tiny game and checks the printed dumps, the error text and the
 * engine's global state. Each script is parsed, then handed to one runner whose "start" command,
 * added by the fixture, loads the scene, runs a first frame and gives the runner its driver;
 * commands that act on the game are refused before that. Dumps go to one stream as a JSON object a
 * line, errors to another. Game and scripts share one settings store, so a click in the game can
 * be read back from a dump or from the store itself.
 */
#include "engine/app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TopCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A one-screen game: a button that counts its clicks into the store, an inactive
// button, and a slider; `start` lays it out and hands the runner the driver.
class ScenarioRunnerTest : public testsupport::EngineFixture {
protected:
    // Points the global preferences at this fixture's own store and puts the global clock on real
    // time, so that a test starts with no settings or clock left by an earlier one.
    ScenarioRunnerTest() {
        Prefs::Use(store);
        Clock::UseRealTime();
        runner.AddCommand("start", 0, 0, "start", [this](const ScenarioCommand&) {
            // Registers only the recipe of the scene; its objects are made when the scene is
            // loaded.
            SceneManager::Register("Counter", [](Scene&) {
                GameObject& canvas = GameObject::Create("Canvas");
                canvas.AddComponent<Canvas>();
                Button& add = GameObject::Create("Add", &canvas.transform()).AddComponent<Button>();
                add.onClick.AddListener("Counter.Add(1)", [] { Prefs::SetInt("Clicks", Prefs::GetInt("Clicks") + 1); });
                GameObject& hidden = GameObject::Create("Hidden", &canvas.transform());
                hidden.AddComponent<Button>().onClick.AddListener("Counter.Reset()", [] { Prefs::SetInt("Clicks", 0); });
                // Hidden after its button is set up, so the button exists with its operation but
                // cannot be pressed.
                hidden.SetActive(false);
                // The maximum of 20 lets the script's 12.5 through and makes 20.5 a value out of
                // range.
                GameObject::Create("Speed", &canvas.transform()).AddComponent<Slider>().setMaxValue(20.0f);
            });
            SceneManager::LoadScene("Counter");
            driver = std::make_unique<HeadlessDriver>(engine);
            // This first frame is part of the game's time, so the tests that measure time add 1/60
            // s for it.
            driver->RunFrame();
            // The runner gets a plain pointer; the fixture keeps ownership of the driver.
            runner.setDriver(driver.get());
            return std::string();
        });
    }
    // A script may have set the clock, which is global and would otherwise stay set for later
    // tests.
    ~ScenarioRunnerTest() override { Clock::UseRealTime(); }

    // Returns the runner's result, 0 for a finished script and 1 for a refused command, or -1 when
    // the text does not parse. The runner and the driver outlive the call, so a second Play goes
    // on with the same game.
    int Play(const std::string& text) {
        std::string error;
        const std::optional<ScenarioScript> script = ScenarioScript::Parse(text, "test.scenario", error);
        EXPECT_TRUE(script) << error;
        return script ? runner.Run(*script, err) : -1;
    }
    // The dumps printed so far, one JSON object a line.
    std::vector<Json> Dumps() const {
        // The whole output is read again on each call, so dumps of earlier scripts come first in
        // the result.
        std::vector<Json> dumps;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
        return dumps;
    }

    SettingsStore store;
    std::ostringstream out;
    std::ostringstream err;
    // Declared after the stream, which has to exist when the runner is built on it.
    ScenarioRunner runner{out};
    // Empty until a script runs "start".
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(ScenarioRunnerTest, PlaysTheScriptAndDumpsWhatThePlayerWouldSee) {
    // The preference is set before the game starts, which is allowed: settings need no driver. The
    // button is pressed once by operation and once by path.
    ASSERT_EQ(Play("pref float Volume 0.1\n"
                   "start\n"
                   "press Counter.Add(1)\n"
                   "press /Canvas/Add\n"
                   "slider /Canvas/Speed 12.5\n"
                   "wait 1\n"
                   "dump after-clicks\n"),
              0)
        << err.str();
    const std::vector<Json> dumps = Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    const Json& state = dumps[0];
    EXPECT_EQ(state["label"], "after-clicks");
    EXPECT_EQ(state["scene"], "Counter");
    // 61 frames in all, about 1.0167 s: the presses and the slider move take no time of their own.
    EXPECT_NEAR(state["time"].get<double>(), 1.0 + 1.0 / 60, 1e-4) << "the start frame and 60 more";
    EXPECT_EQ(state["prefs"]["Clicks"], 2);
    // As a double, the float 0.1 would print as 0.10000000149011612.
    EXPECT_EQ(state["prefs"]["Volume"].dump(), "0.1") << "floats print as the shortest decimal";
    bool sawSlider = false, sawHidden = false;
    for (const Json& object : state["ui"]) {
        if (object["path"] == "/Canvas/Speed") sawSlider = object["value"] == 12.5;
        if (object["path"] == "/Canvas/Hidden")
            sawHidden = object["active"] == false && object["button"] == "Counter.Reset()";
    }
    EXPECT_TRUE(sawSlider);
    EXPECT_TRUE(sawHidden) << "inactive objects are listed too";
}

TEST_F(ScenarioRunnerTest, TheClockMovesWithTheFramesOnceSet) {
    // 08:00:00 and 2 s of waiting, then an hour forward and a minute back, give 08:59:02; the
    // start frame adds the 1/60 s checked below.
    ASSERT_EQ(Play("clock 2026-12-23T08:00:00\nstart\nwait 2\nclock +3600\nclock -60\n"), 0) << err.str();
    const std::optional<DateTime> expected = DateTime::ParseIso("2026-12-23T08:59:02");
    ASSERT_TRUE(expected);
    EXPECT_NEAR(static_cast<double>(Clock::now().ticks() - expected->ticks()) / DateTime::kTicksPerSecond,
                1.0 / 60, 1e-3)
        << "the start frame, 120 frames of waiting, then the jumps";
}

TEST_F(ScenarioRunnerTest, TheLogOfADumpHoldsOnlyTheLinesSinceThePreviousOne) {
    // The first dump takes whatever was logged until now, so the second can hold "first" alone.
    ASSERT_EQ(Play("dump\n"), 0);
    Log::Warning("first");
    ASSERT_EQ(Play("dump\n"), 0);
    ASSERT_EQ(Play("dump\n"), 0);
    const std::vector<Json> dumps = Dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_FALSE(dumps[0].contains("scene")) << "no game is running yet";
    EXPECT_EQ(dumps[1]["log"], Json::array({"first"}));
    EXPECT_EQ(dumps[2]["log"], Json::array());
}

TEST_F(ScenarioRunnerTest, RecordedFramesKeysAndPointerReachTheGameAsAWindowsWould) {
    ASSERT_EQ(Play("start\nkey Right down\nframe 0.05\nframe 0.03\n"), 0) << err.str();
    // The two frames last 0.05 + 0.03 s, so this is the time right after the start frame.
    const float afterStart = Time::time() - 0.08f;
    EXPECT_TRUE(Input::GetKey("Right")) << "a held key stays down across frames";
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // Both moves fall before one frame. The pointer ends at the second point, and the motion is
    // positive on both axes.
    ASSERT_EQ(Play("key Right up\npointer move 10 10\npointer move 20 15\nframe 0.02\n"), 0) << err.str();
    // 0.08 s from the first script plus 0.02 s from this one.
    EXPECT_NEAR(Time::time() - afterStart, 0.1f, 1e-5f) << "each frame lasts its recorded length";
    EXPECT_FALSE(Input::GetKey("Right"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_GT(Input::GetAxis("Mouse Y"), 0.0f);
    EXPECT_EQ(Input::mousePosition(), TopCanvasToScreen({20.0f, 15.0f}));

    ASSERT_EQ(Play("frame 0.02\n"), 0) << err.str();
    // No move came before this frame, so the axis falls back to zero.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "the motion counts in the frame after it only";
}

// One script that must be refused: the name becomes part of the test's name, and the message is
// the whole expected error without its line end.
struct RefusedCommand {
    const char* name;
    const char* script;
    const char* message;
};

class RefusedScenario : public ScenarioRunnerTest, public testing::WithParamInterface<RefusedCommand> {};

TEST_P(RefusedScenario, StopsTheRunNamingTheLineAndTheReason) {
    EXPECT_EQ(Play(GetParam().script), 1);
    EXPECT_EQ(err.str(), std::string(GetParam().message) + "\n");
    // Most scripts end with a press that would store 1. The default of -1 shows that the key was
    // never written, which a default of 0 could not tell from a stored 0.
    EXPECT_EQ(store.GetInt("Clicks", -1), -1) << "nothing after the refused line ran";
}

// Each script breaks one rule, and the number in its message is the line of the refused command.
// 2147483648 is one more than a 32-bit integer holds. The names must be unique and made of
// characters that a test name allows.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedScenario,
    testing::Values(
        RefusedCommand{"UnknownCommand", "jump 3\npress Counter.Add(1)", "test.scenario:1: unknown command 'jump'"},
        RefusedCommand{"BeforeStart", "press Counter.Add(1)",
                       "test.scenario:1: the game is not running yet; start it first"},
        RefusedCommand{"TooManyWords", "start\nwait 1 2\npress Counter.Add(1)", "test.scenario:2: usage: wait SECONDS"},
        RefusedCommand{"NoSuchButton", "start\npress Counter.Add(2)\npress Counter.Add(1)",
                       "test.scenario:2: no button calls 'Counter.Add(2)'"},
        RefusedCommand{"InactiveButton", "start\npress Counter.Reset()\npress Counter.Add(1)",
                       "test.scenario:2: button /Canvas/Hidden is inactive"},
        RefusedCommand{"SliderOutOfRange", "start\nslider /Canvas/Speed 20.5\npress Counter.Add(1)",
                       "test.scenario:2: value 20.500000 is outside the range of /Canvas/Speed"},
        RefusedCommand{"BadNumber", "start\nwait soon\npress Counter.Add(1)", "test.scenario:2: 'soon' is not a number"},
        RefusedCommand{"NegativeWait", "start\nwait -1\npress Counter.Add(1)",
                       "test.scenario:2: cannot wait a negative time"},
        RefusedCommand{"NegativeFrames", "start\nframes -3\npress Counter.Add(1)",
                       "test.scenario:2: '-3' is not a count of frames"},
        RefusedCommand{"FloatPrefNotFinite", "pref float Volume nan\npress Counter.Add(1)",
                       "test.scenario:1: 'nan' is not a float"},
        RefusedCommand{"IntPrefOutOfRange", "pref int Clicks 2147483648", "test.scenario:1: '2147483648' is not a 32-bit integer"},
        RefusedCommand{"PrefOfNoType", "pref bool Clicks 1", "test.scenario:1: the type 'bool' is none of int, float, string"},
        RefusedCommand{"FrameOfNoLength", "start\nframe 0\npress Counter.Add(1)",
                       "test.scenario:2: a frame cannot last 0.000000 seconds"},
        RefusedCommand{"KeyNeitherDownNorUp", "start\nkey A sideways\npress Counter.Add(1)",
                       "test.scenario:2: 'sideways' is neither down nor up"},
        RefusedCommand{"PointerOfNoPhase", "start\npointer drag 1 2\npress Counter.Add(1)",
                       "test.scenario:2: 'drag' is none of down, move, up"},
        RefusedCommand{"PointerBadNumber", "start\npointer move 1 y\npress Counter.Add(1)",
                       "test.scenario:2: 'y' is not a number"},
        RefusedCommand{"BadDate", "clock 2026-13-01T00:00:00",
                       "test.scenario:1: '2026-13-01T00:00:00' is not a date and time such as 2026-12-23T08:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

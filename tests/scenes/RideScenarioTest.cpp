// Whole rides of the gameplay scene played as a player would, through scenario text: the
// first ride ever, a level won, crashes, a time-out, and leaving through the panels.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "play/GameSounds.h"
#include "progress/SelectionValues.h"
#include "ride/TrackCart.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

using scenetest::Shown;
using scenetest::TextAt;

// Plays gameplay rides from scenario text inside the test process and checks the JSON dumps they
// leave. Play runs a script and returns its dumps, At picks one by label, and Shown and TextAt
// read the UI entry at a path that Hud builds. The level comes from
// SelectionValues::SelectedLevel, which a test sets before its script starts the GamePlay scene.
// The session stays up after Play, so a test can look up or add objects in the live scene and then
// carry on with a second script.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kCanvas = "/GamePlay_Panel/Canvas/";
// A returning player: the intro story and the controls panel were seen on an earlier run.
constexpr const char* kReturningPlayer = "pref int VideoPlayCounter 1\npref int VehicleControls 1\n";

// The name may itself be a path below the canvas, such as "BtnsPanel/speedSlider".
std::string Hud(const char* name) { return std::string(kCanvas) + name; }

class RideScenario : public scenetest::ScenarioPlay {};

TEST_F(RideScenario, TheFirstRideEverOffersTheControlsOnceAndCountsDownToTheControls) {
    // One dump per frame from the skip of the intro on, to see when each label appears.
    std::string text = "start GamePlay\ndump intro\npress Task_1.Skip_Button()\n";
    // 180 frames at 60 a second are 3 s, enough to reach the last expected event 2.6 s after the
    // start.
    for (int frame = 0; frame < 180; ++frame) text += "frames 1\ndump f" + std::to_string(frame) + "\n";
    // The restart keeps the preferences, so the second run is that of a player who has already
    // been offered the controls.
    text += "press UIManager.ControlSelectionBtnClicked(Tilt)\ndump chosen\n"
            "restart\nstart GamePlay\nwait 1\ndump second-run\n";
    const scenetest::ScenarioResult run = Play(text);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Shown(run.At("intro"), "/IntroCanvas/SkipBtn"));

    double started = -1.0;
    std::map<std::string, double> firstSeen;
    double controlsShown = -1.0;
    for (const nlohmann::json& dump : run.dumps) {
        // rfind from position 0 can only match the first character, so this keeps f0 to f179 and
        // skips "intro", "chosen" and "second-run".
        if (dump.value("label", "").rfind('f', 0) != 0) continue;
        const double time = dump["time"];
        // A dump is taken after its frame has run, so the level started one frame before the first
        // dump that shows the clock.
        if (started < 0.0 && Shown(dump, Hud("TimeText"))) started = time - kFrame;
        const std::string label = TextAt(dump, Hud("StartTimer"));
        // Only the first sighting of a label is stored; the later frames that still show it must
        // not move its time.
        if (!label.empty() && !firstSeen.count(label)) firstSeen[label] = time;
        // An empty label alone proves nothing, as it is also empty before the countdown; GO must
        // have been seen first.
        if (controlsShown < 0.0 && firstSeen.count("GO") && Shown(dump, Hud("BtnsPanel")) && label.empty())
            controlsShown = time;
        // The offer stays open from the start of the level through every later frame dumped here,
        // because nothing is pressed until "chosen".
        if (started >= 0.0) {
            EXPECT_TRUE(Shown(dump, Hud("vehicleContrlsPanel"))) << "at " << time;
        }
    }
    // Stops the test here, since the times below would otherwise be measured from the -1 that
    // means "not seen".
    ASSERT_GE(started, 0.0) << "the level never started";
    // Labels follow each other 0.6 s apart, and the controls come one more step after GO, at 2.6
    // s.
    const std::pair<const char*, double> countdown[] = {{"3", 0.2}, {"2", 0.8}, {"1", 1.4}, {"GO", 2.0}};
    for (const auto& [label, at] : countdown) {
        ASSERT_TRUE(firstSeen.count(label)) << label << " never shown";
        EXPECT_NEAR(firstSeen[label] - started, at, 2 * kFrame) << label;
    }
    // If the controls never appeared, controlsShown is still -1 and the difference is negative, so
    // this fails too.
    EXPECT_NEAR(controlsShown - started, 2.6, 2 * kFrame) << "controls shown";
    // The offer is already recorded as made in the first dumped frame, before the player picks
    // anything.
    EXPECT_EQ(run.At("f0")["prefs"]["VehicleControls"], 1);

    const nlohmann::json& chosen = run.At("chosen");
    EXPECT_FALSE(Shown(chosen, Hud("vehicleContrlsPanel")));
    // VehicleControl holds the choice made, a different key from VehicleControls, which holds the
    // 1 checked above.
    EXPECT_EQ(chosen["prefs"]["VehicleControl"], "Tilt");
    EXPECT_FALSE(Shown(chosen, Hud("BtnsPanel"))) << "a new countdown hides the controls";
    const nlohmann::json& second = run.At("second-run");
    EXPECT_TRUE(Shown(second, Hud("TimeText"))) << "the next ride is under way";
    EXPECT_FALSE(Shown(second, Hud("vehicleContrlsPanel")));
}

// Level 3 of mode 1 with levels up to 3 unlocked: fast through the excitement and the fear
// zone, slow past the obstacle volume, slow into the destination; its three stars lie on
// the rails.
TEST_F(RideScenario, WinningLevelThreeRecordsItsProgressAndPaysTheBonus) {
    // Set directly in this process, and before Play, so that the ride starts on this level.
    SelectionValues::SelectedLevel = 3;
    // The 2.7 s wait sits out the 2.6 s countdown before the first speed command. The drop to 8
    // comes 8.6 s into the scene; the crash test below holds 18 past that point and is already
    // crashing at 9.9 s. "before-finish" falls at 20.1 s, and the crawl at 4 then has 16 s to
    // reach the destination.
    const scenetest::ScenarioResult run = Play(std::string(kReturningPlayer) +
                                               "pref int MissionMode_1 3\npref int TotalCash 7\n"
                                               "start GamePlay\nwait 2.7\nspeed 18\nwait 5.9\n"
                                               "speed 8\nwait 4\nspeed 18\nwait 7.5\ndump before-finish\n"
                                               "speed 4\nwait 16\ndump complete\nwait 1\ndump a-second-later\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json& before = run.At("before-finish")["statics"];
    EXPECT_EQ(before["ex"], 10) << "the excitement zone was ridden fast";
    EXPECT_EQ(before["fr"], -10) << "the fear zone was ridden very fast";
    EXPECT_FALSE(Shown(run.At("before-finish"), Hud("gameOverPanel"))) << "the obstacle was passed slowly";

    const nlohmann::json& complete = run.At("complete");
    ASSERT_TRUE(Shown(complete, Hud("levelClearPanel")));
    // 1 before the ride, 3 stars, 1 for the finish, 1 for a ride without a crash.
    EXPECT_EQ(complete["statics"]["LevelStar"], 6);
    // The preference started at 3, so winning the highest open level raises it by one.
    EXPECT_EQ(complete["prefs"]["MissionMode_1"], 4) << "level 4 unlocked";
    EXPECT_EQ(complete["prefs"]["MissionModeStars_1_3"], 3);
    // Level 100, stars 50 and rings 20, with the 10 and -10 cancelling out, come to 170.
    const int total = 100 + 50 + 20 + 10 - 10;
    EXPECT_EQ(complete["prefs"]["TotalScore"], total);
    // The 50 is added to the 7 the player already had, giving 57.
    EXPECT_EQ(complete["prefs"]["TotalCash"], 7 + 50);
    const std::pair<const char*, std::string> labels[] = {
        {"levelBonus_lbl", "100"}, {"starCollectBonus_lbl", "50"}, {"ringBonus_lbl", "20"},
        {"totalBonus_lbl", std::to_string(total)}, {"Fear_lbl", "-10"}, {"Excitement_lbl", "10"}};
    for (const auto& [name, shows] : labels)
        EXPECT_EQ(TextAt(complete, Hud("levelClearPanel/") + name), shows) << name;
    // With time still running, the equal positions checked next show that the cart itself has
    // stopped and not merely the game.
    EXPECT_EQ(complete["timeScale"], 1.0) << "the level-complete panel leaves the game running";
    EXPECT_EQ(complete["cart"]["position"], run.At("a-second-later")["cart"]["position"])
        << "the cart stands still at the destination";
}

// The same level and opening speed as the winning ride, but without slowing down for the obstacle.
TEST_F(RideScenario, AnObstacleVolumePassedFastEndsTheRide) {
    SelectionValues::SelectedLevel = 3;
    const scenetest::ScenarioResult run =
        Play(std::string(kReturningPlayer) +
             "start GamePlay\nwait 2.7\nspeed 18\nwait 7.2\ndump crashing\nwait 2\ndump over\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json& crashing = run.At("crashing");
    EXPECT_FALSE(crashing["cart"]["onTrack"]) << "the cart's track logic is off";
    // The crash comes first and the panel later: it is absent here and must be up 2 s on.
    EXPECT_FALSE(Shown(crashing, Hud("gameOverPanel")));
    const nlohmann::json& over = run.At("over");
    EXPECT_TRUE(Shown(over, Hud("gameOverPanel")));
    EXPECT_FALSE(Shown(over, Hud("BtnsPanel")));
    EXPECT_EQ(over["timeScale"], 0.0) << "without an ads manager the panel keeps the game frozen";
    // The preference and the static value share a name but are separate: after this crash one is 0
    // and the other true.
    EXPECT_EQ(over["prefs"]["isPlayerDieOnce"], 0);
    EXPECT_TRUE(over["statics"]["isPlayerDieOnce"]);
}

TEST_F(RideScenario, TouchingAnObstacleEndsTheRideEvenAtACrawl) {
    SelectionValues::SelectedLevel = 2;
    // This first script leaves the session running, so the cart can be found and the scene changed
    // before the second one.
    ASSERT_EQ(Play(std::string(kReturningPlayer) + "start GamePlay\nwait 2.7\nspeed 3\nwait 1\n").status, 0);
    // A designer's solid obstacle across the rails a little ahead of the cart.
    const auto* cart = engine::FindObjectOfType<Velocor::Track::TrackCart>();
    ASSERT_NE(cart, nullptr);
    engine::GameObject& block = engine::GameObject::Create("Fallen tree");
    block.setTag("Obstacle");
    // At a speed of 3 the 4 units ahead take about 1.3 s, well inside the 2.5 s the next script
    // waits.
    block.transform().setPosition(cart->transform().position() + cart->transform().forward() * 4.0f);
    block.transform().setRotation(cart->transform().rotation());
    // Turned like the cart, the box is 4 wide and 3 high but only 0.5 deep along the rails.
    block.AddComponent<engine::BoxCollider>().setSize({4.0f, 3.0f, 0.5f});
    // There is no start command here: Play hands the running session's driver to the new runner,
    // so the same ride goes on.
    const scenetest::ScenarioResult run = Play("wait 2.5\ndump touched\nwait 1.2\ndump over\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_LT(run.At("touched")["cart"]["speed"], 5.0);
    // Unlike the obstacle volume, which turns the track logic off, a solid contact keeps onTrack
    // true.
    EXPECT_TRUE(run.At("touched")["cart"]["onTrack"]) << "a contact leaves the cart riding";
    EXPECT_TRUE(Shown(run.At("over"), Hud("gameOverPanel")));
}

TEST_F(RideScenario, RunningOutOfTimeShowsTheGameOverPanel) {
    // Level 1 of mode 1 gives 63 s; crawling never reaches the destination.
    const scenetest::ScenarioResult run =
        Play(std::string(kReturningPlayer) + "start GamePlay\nwait 62\ndump last-second\nwait 1.5\ndump out\n"
                                             "press /GamePlay_Panel/Canvas/gameOverPanel/Replay\n"
                                             "wait 1.9\ndump loading\n"
                                             "wait 0.2\ndump replayed\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // 62 s in, the 63 s are not yet used up; 1.5 s later, at 63.5 s, they are.
    EXPECT_FALSE(Shown(run.At("last-second"), Hud("gameOverPanel")));
    const nlohmann::json& out = run.At("out");
    EXPECT_TRUE(Shown(out, Hud("gameOverPanel")));
    EXPECT_FALSE(Shown(out, Hud("BtnsPanel")));
    EXPECT_EQ(TextAt(out, Hud("TimeText")), "0");
    // Running out of time sets the same static value as a crash does.
    EXPECT_TRUE(out["statics"]["isPlayerDieOnce"]);

    // Replay waits two seconds of real time although the game was frozen, then rides anew.
    EXPECT_TRUE(Shown(run.At("loading"), Hud("loadingScreen")));
    const nlohmann::json& replayed = run.At("replayed");
    EXPECT_FALSE(Shown(replayed, Hud("gameOverPanel")));
    // The new ride is only about 0.1 s old, so the clock still shows the level's full time.
    EXPECT_EQ(TextAt(replayed, Hud("TimeText")), "63");
    EXPECT_EQ(replayed["timeScale"], 1.0);
}

TEST_F(RideScenario, PauseFreezesTheRideUntilResumeAndHomeAsksForTheMainMenu) {
    // A script's waits and frames pass even while the game is frozen, which is how the 5 s wait
    // can show that nothing moves.
    const scenetest::ScenarioResult run = Play(std::string(kReturningPlayer) +
                                               "start GamePlay\nwait 3\nspeed 10\nwait 1\n"
                                               "press UIManager.BtnPressed(PauseBtn)\nframes 6\ndump early\n"
                                               "frames 12\ndump paused\nwait 5\ndump still\n"
                                               "press BaseUI.Resume()\nwait 1\ndump resumed\n"
                                               "press UIManager.BtnPressed(PauseBtn)\nwait 0.5\n"
                                               "press /GamePlay_Panel/Canvas/pausePanel/Home\n"
                                               "wait 1\ndump leaving\nwait 1.5\ndump home\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // 6 frames are 0.1 s, short of the delay; the 12 more before "paused" make 0.3 s, past it.
    EXPECT_FALSE(Shown(run.At("early"), Hud("pausePanel"))) << "the pause panel waits 0.2 s";
    const nlohmann::json& paused = run.At("paused");
    EXPECT_TRUE(Shown(paused, Hud("pausePanel")));
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_TRUE(paused["statics"]["isPause"]);
    EXPECT_EQ(run.At("still")["time"], paused["time"]) << "game time stands still while paused";
    EXPECT_EQ(run.At("still")["cart"]["position"], paused["cart"]["position"]);
    const nlohmann::json& resumed = run.At("resumed");
    EXPECT_FALSE(Shown(resumed, Hud("pausePanel")));
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_FALSE(resumed["statics"]["isPause"]);
    // Checks that the cart really rides on, as the time scale and the flag could be restored
    // without it.
    EXPECT_NE(resumed["cart"]["position"], paused["cart"]["position"]);

    // 1 s after Home the old scene is still up with time running again; "home" comes at 2.5 s,
    // after the menu has loaded.
    const nlohmann::json& leaving = run.At("leaving");
    EXPECT_TRUE(Shown(leaving, Hud("loadingScreen")));
    EXPECT_EQ(leaving["timeScale"], 1.0);
    EXPECT_EQ(leaving["scene"], "GamePlay") << "the menu loads two seconds of real time after Home";
    const nlohmann::json& home = run.At("home");
    EXPECT_EQ(home["scene"], "MainMenu");
    // Resume clears this flag, as checked above, but Home does not.
    EXPECT_TRUE(home["statics"]["isPause"]) << "leaving from the pause panel keeps the flag";
}

TEST_F(RideScenario, TapsReachTheRideControlsWhereTheyAreDrawnThroughTheIntrosClearFader) {
    // Waiting 3 s passes the 2.6 s countdown, so the controls are on screen when their places are
    // read.
    ASSERT_EQ(Play(std::string(kReturningPlayer) + "start GamePlay\nwait 3\n").status, 0);
    const engine::GameObject* sliderObject = engine::GameObject::Find(Hud("BtnsPanel/speedSlider"));
    const engine::GameObject* pauseButton = engine::GameObject::Find(Hud("BtnsPanel/PauseBtn"));
    // Both pointers are dereferenced below, so a missing object has to end the test here.
    ASSERT_TRUE(sliderObject && pauseButton) << "the ride's controls are shown after the countdown";
    const engine::Slider& slider = *sliderObject->GetComponent<engine::Slider>();
    const engine::Rect track = engine::RectTransform::CanvasRectOf(*sliderObject);
    // Three quarters along the slider's width, so a slider from 0 to 20 would have to read 15.
    const glm::vec2 onSlider{track.min.x + 0.75f * track.size().x, track.center().y};
    const glm::vec2 onPause = engine::RectTransform::CanvasRectOf(*pauseButton).center();
    const auto tap = [](glm::vec2 at) { return "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n"; };

    // One frame must be enough for the slider to take the tap, while the pause panel needs more
    // than its 0.2 s delay. The script neither restarts nor changes scene, so the slider found
    // above can still be asked for its range afterwards.
    const scenetest::ScenarioResult run =
        Play(tap(onSlider) + "frames 1\ndump slid\n" + tap(onPause) + "wait 0.5\ndump paused\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NEAR(scenetest::UiAt(run.At("slid"), Hud("BtnsPanel/speedSlider"))["value"].get<double>(),
                slider.minValue() + 0.75 * (slider.maxValue() - slider.minValue()), 1e-3);
    EXPECT_TRUE(run.At("paused")["statics"]["isPause"]);
    EXPECT_TRUE(Shown(run.At("paused"), Hud("pausePanel")));
}

TEST_F(RideScenario, RestartKeepsTheSettingsAndForgetsTheRunsValues) {
    SelectionValues::SelectedLevel = 3;
    const scenetest::ScenarioResult run =
        Play(std::string(kReturningPlayer) + "pref int TotalCash 40\nstart GamePlay\nwait 3\n"
                                             "press UIManager.BtnPressed(PauseBtn)\nwait 0.5\ndump paused\n"
                                             "restart\ndump restarted\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Shows that these values had left their defaults before the restart, so finding the defaults
    // afterwards proves a reset.
    EXPECT_EQ(run.At("paused")["statics"]["SelectedLevel"], 3);
    EXPECT_TRUE(run.At("paused")["statics"]["isPause"]);
    const nlohmann::json& restarted = run.At("restarted");
    EXPECT_EQ(restarted["scene"], "Splash");
    EXPECT_EQ(restarted["prefs"]["TotalCash"], 40);
    EXPECT_EQ(restarted["prefs"]["VehicleControls"], 1);
    EXPECT_EQ(restarted["statics"]["SelectedLevel"], 1);
    // 1 is the starting value, the same one the winning ride counts its stars from.
    EXPECT_EQ(restarted["statics"]["LevelStar"], 1);
    EXPECT_FALSE(restarted["statics"]["isPause"]);
    EXPECT_EQ(restarted["timeScale"], 1.0);
}

// The scenario files the README points readers to keep playing to their end.
TEST_F(RideScenario, EveryScenarioFileOfTheGamePlaysToItsEnd) {
    const std::filesystem::path folder = LevelLibrary::GameFolder().parent_path() / "scenarios";
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Other files in the folder are skipped and do not count as played.
        if (entry.path().extension() != ".scenario") continue;
        std::ifstream file(entry.path());
        // The extra parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Each file gets an empty store, so preferences set by one scenario cannot change how the
        // next one plays.
        engine::SettingsStore fresh;
        engine::Prefs::Use(fresh);
        const scenetest::ScenarioResult run = Play(text);
        // Without this the next Play would carry on with this file's run. The result holds its own
        // copies, so it can still be checked afterwards.
        session.Stop();
        EXPECT_EQ(run.status, 0) << entry.path() << ": " << run.errors;
        EXPECT_FALSE(run.dumps.empty()) << entry.path();
        ++played;
    }
    // The last fresh store is gone once the loop ends, so the fixture's own store is put back in
    // use.
    engine::Prefs::Use(store);
    // Guards against a folder with hardly any scenarios, where the loop would pass without
    // checking much.
    EXPECT_GE(played, 3);
}

}  // namespace

namespace {

// The wheels' rolling follows the cart: its pitch is the cart's speed over the layer's
// reference speed (30% of the sound's top speed of 60).
TEST_F(RideScenario, TheWheelsRollAtAPitchThatFollowsTheCartsSpeed) {
    SelectionValues::SelectedLevel = 2;
    // The dump is the last command, so the speed it holds and the voices read after Play belong to
    // the same moment.
    const scenetest::ScenarioResult run =
        Play(std::string(kReturningPlayer) + "start GamePlay\nwait 2.7\nspeed 14\nwait 4\ndump riding\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const float speed = run.At("riding")["cart"]["speed"].get<float>();
    ASSERT_GT(speed, 5.0f) << "the cart is riding";
    // The cast gives null if another audio backend is in use, and only the silent one offers the
    // voice records read here.
    const auto* silent = dynamic_cast<engine::SilentAudioBackend*>(&engine::AudioBackend::current());
    ASSERT_NE(silent, nullptr);
    bool rolling = false;
    for (const engine::SilentAudioBackend::VoiceRecord& voice : silent->Voices())
        if (voice.clip == GameSounds::CartRolling()->name && voice.audible && voice.loop) {
            rolling = true;
            EXPECT_GT(voice.volume, 0.0f);
            // The reference speed is 0.3 * 60 = 18, so a cart at 14 should roll at a pitch of
            // about 0.78.
            EXPECT_NEAR(voice.pitch, speed / (0.3f * 60.0f), 0.1f);
        }
    // If no voice matched, the loop would have checked nothing, so the flag makes that a failure.
    EXPECT_TRUE(rolling) << "the cart's wheels are heard";
}

}  // namespace

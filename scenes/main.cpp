// The game executable: reads the command line, opens the player's settings store, reads
// the level files and runs the game: in a window when there is a display, else (or with
// --headless) a ride of the first level played by the autopilot and told line by line; with --scenario it plays that scripted session headless (its frames shown in
// a window with --window), with --record it writes windowed play down as such a session,
// with --screenshot it saves a picture of the main camera's view at the end, and with
// --profile a chart of the ride; a plain run may start at a chosen scene and write the
// state it ended in (--start, --dump-at-exit).

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/app/FrameLoop.h"
#include "engine/app/GameWindow.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/app/ScenarioScript.h"
#include "engine/app/ScenarioWindow.h"
#include "engine/app/WindowDriver.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HeapPolicy.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/BackendForContext.h"
#include "engine/render/Renderer.h"
#include "scenes/CartDebugLines.h"
#include "scenes/CommandLine.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenario.h"
#include "scenes/GameSession.h"
#include "scenes/HeadlessRide.h"
#include "scenes/LevelLibrary.h"
#include "scenes/MoreGamesViews.h"
#include "scenes/RideProfile.h"
#include "scenes/RideProfileChart.h"
#include "scenes/Screenshot.h"
#include "services/AnalyticsLog.h"

namespace {

std::atomic<bool> gInterrupted{false};

// The exit status once a picture is saved or not: 1, with the log's last word on why,
// when it could not be.
int SavedStatus(bool saved, const char* picture) {
    if (saved) return 0;
    const auto& log = engine::Log::entries();
    std::cerr << "velocor: no " << picture << " saved: " << (log.empty() ? "see the log" : log.back().message) << '\n';
    return 1;
}

// Saves the screenshot asked for, if any; the exit status of the run that led up to it.
int TakeScreenshot(const LaunchOptions& options) {
    if (options.screenshot.empty()) return 0;
    return SavedStatus(SaveMainCameraView(options.screenshot, options.screenshotSize), "screenshot");
}

// Saves the chart of the ride asked for, if any; the exit status of the run that led up to it.
int ChartRide(const LaunchOptions& options, const RideProfile& profile) {
    if (options.profile.empty()) return 0;
    return SavedStatus(SaveRideProfileChart(profile, options.profile), "ride profile");
}

int PlayScenario(const LaunchOptions& options, const LevelLibrary& levels) {
    std::string error;
    const std::optional<engine::ScenarioScript> script = engine::ScenarioScript::Read(options.scenario, error);
    if (!script) {
        std::cerr << error << '\n';
        return 1;
    }
    // The window outlives the session, so the game's meshes go before the renderer does.
    std::unique_ptr<engine::ScenarioWindow> window;
    if (options.window) {
        window = engine::ScenarioWindow::Open("Velocor", error);
        if (!window) {
            std::cerr << "velocor: --window: " << error << '\n';
            return 1;
        }
    }
    GameSession session(levels);
    RideProfile profile;
    if (!options.profile.empty())
        session.setGamePlayAddition(
            [&profile, &levels](engine::Scene& scene) { AddRideProfileRecorder(profile, levels, scene); });
    if (window)
        session.setAfterFrame([&window] {
            AddCartDebugLines(window->renderer().debugLines());
            window->ShowFrame();
        });
    engine::ScenarioRunner runner(std::cout);
    AddGameCommands(runner, session);
    if (const int status = runner.Run(*script, std::cerr); status != 0) return status;
    if (const int status = TakeScreenshot(options); status != 0) return status;
    return ChartRide(options, profile);
}

// A plain headless run of the gameplay scene, for a picture of it so many seconds in.
int ShootGamePlay(const LaunchOptions& options, const LevelLibrary& levels) {
    GameSession session(levels);
    std::string why;
    if (!session.Start(kGamePlayScene, why)) {
        std::cerr << "velocor: " << why << '\n';
        return 1;
    }
    session.driver()->RunSeconds(options.screenshotAt);
    return TakeScreenshot(options);
}

// Where a plain run writes the state it ended in: a file opened before the run starts,
// so a path that cannot be written is refused straight away.
class ExitDump {
public:
    // Nothing is written when the path is empty.
    explicit ExitDump(const std::filesystem::path& path) : path_(path) {
        if (!path_.empty()) file_.open(path_);
    }
    bool usable() const { return path_.empty() || file_.is_open(); }

    // Writes the state of the session's game as a scenario's `dump` prints it; the exit
    // status (1, with the reason on stderr, when the file could not be written).
    int Write(GameSession& session) {
        if (path_.empty()) return 0;
        std::ostringstream ignored;
        engine::ScenarioRunner runner(ignored);
        AddGameCommands(runner, session);
        file_ << runner.DumpRunningGame("end").dump() << '\n' << std::flush;
        if (file_) return 0;
        std::cerr << "velocor: --dump-at-exit: writing " << path_.string() << " failed\n";
        return 1;
    }

private:
    std::filesystem::path path_;
    std::ofstream file_;
};

// The game in a window, with its pictures and sounds, from the scene asked for until the
// window closes or the game quits, what the player does written to the recorder when
// there is one; the exit status, or none when no window could be opened.
std::optional<int> PlayInWindow(const LaunchOptions& options, const LevelLibrary& levels, ExitDump& exitDump,
                                engine::InputRecorder* recorder) {
    std::string whyNot;
    std::unique_ptr<engine::GameWindow> window = engine::GameWindow::Open("Velocor", whyNot);
    if (!window) {
        engine::Log::Warning("No window (" + whyNot + "); the game plays a ride headless");
        return std::nullopt;
    }
    engine::InstallDeviceAudio();
    engine::Application::setDesktopOpening(true);
    if (recorder) recorder->WriteLaunch(options.startScene);
    GameSession session(levels);
    session.Launch(options.startScene);
    engine::Application::setQuitHandler([] { engine::FrameLoop::RequestStop(); });
    engine::Renderer renderer(engine::CreateBackendForCurrentContext());
    int status = 0;
    {
        engine::WindowDriver driver(session.engine(), *window);
        driver.setRecorder(recorder);
        driver.setRender([&] {
            const glm::ivec2 size = window->drawableSize();
            AddCartDebugLines(renderer.debugLines());
            renderer.RenderFrame(size.x, size.y);
        });
        driver.Run();
        status = exitDump.Write(session);
    }
    session.Stop();
    return status;
}

// Windowed play written down as it goes; 1 with the reason when the file cannot be
// written or no window opens.
int RecordWindowedPlay(const LaunchOptions& options, const LevelLibrary& levels, ExitDump& exitDump) {
    std::ofstream file(options.record);
    if (!file) {
        std::cerr << "velocor: --record: cannot write " << options.record << '\n';
        return 1;
    }
    engine::InputRecorder recorder(file);
    const std::optional<int> status = PlayInWindow(options, levels, exitDump, &recorder);
    if (!status) {
        std::cerr << "velocor: --record: no window to play in\n";
        return 1;
    }
    file.flush();
    if (!file) {
        std::cerr << "velocor: --record: writing " << options.record << " failed\n";
        return 1;
    }
    return *status;
}

// With no window, the ride the game plays by itself, told on stdout until it ends or the
// process is interrupted; the exit status.
int PlayHeadless(const LevelLibrary& levels, ExitDump& exitDump) {
    std::signal(SIGINT, [](int) { gInterrupted = true; });
    std::signal(SIGTERM, [](int) { gInterrupted = true; });
    int status = 0;
    const HeadlessRideEnd end =
        PlayHeadlessRide(levels, std::cout, gInterrupted, true, [&](GameSession& session) { status = exitDump.Write(session); });
    return end == HeadlessRideEnd::CouldNotStart ? 1 : status;
}

// Every call of the analytics log beside the settings store, one a line, in order.
int PrintAnalyticsLog(const std::filesystem::path& dataFolder) {
    std::vector<AnalyticsEntry> entries;
    const std::filesystem::path file = AnalyticsLog::FileBeside(engine::SettingsFileIn(dataFolder));
    if (const std::string why = AnalyticsLog::ReadAll(file, entries); !why.empty()) {
        std::cerr << "velocor: --analytics: " << why << '\n';
        return 1;
    }
    for (const AnalyticsEntry& entry : entries) std::cout << entry.Line() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything sizeable is allocated: freed memory stays with the game for reuse.
    engine::KeepFreedMemoryForReuse();
    LaunchOptions options;
    if (const std::optional<int> status = ReadCommandLine(argc, argv, options)) return *status;
    moregames::SetLaunchFeedAddress(options.feedUrl);
    ExitDump exitDump(options.dumpAtExit);
    if (!exitDump.usable()) {
        std::cerr << "velocor: --dump-at-exit: cannot write " << options.dumpAtExit.string() << '\n';
        return 1;
    }
    // Scripted play keeps stdout for its dumps; the log then goes to the dump alone.
    engine::Log::setEcho(options.scenario.empty());
    const std::filesystem::path dataFolder = engine::PrepareDataFolder(options.dataDir);
    if (options.analytics) return PrintAnalyticsLog(dataFolder);
    engine::SettingsStore store(engine::SettingsFileIn(dataFolder));
    engine::Prefs::Use(store);
    const LevelLibrary levels(LevelLibrary::GameFolder());
    if (!options.scenario.empty()) return PlayScenario(options, levels);
    if (!options.screenshot.empty()) return ShootGamePlay(options, levels);
    if (!options.record.empty()) return RecordWindowedPlay(options, levels, exitDump);
    if (!options.headless)
        if (const std::optional<int> status = PlayInWindow(options, levels, exitDump, nullptr)) return *status;
    return PlayHeadless(levels, exitDump);
}

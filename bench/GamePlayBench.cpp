// The gameplay scene as the game runs it headless: the fixed physics step, frames at 60 Hz,
// the HUD, the level's timer, the cart's hooks and the park visitors all updating.
//
// - BM_WholeLevel/<levelNo>: one whole level ridden with the slider held just below the
//   obstacles' limit until the level's time runs out; `realtime_x` is game seconds per
//   second of wall time (1 = real time).
// - BM_LoadGamePlayScene: launching the game into "GamePlay" (all thirty levels under the
//   level manager, the chosen mode's ten laid out), up to its first frame.
// - BM_SteadyRidingFrame: one frame of steady riding; `allocs_per_frame` counts the heap
//   allocations, `peak_MB` is the process's peak resident memory (VmHWM) after the ride.
#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "progress/SelectionValues.h"
#include "scenes/GameSession.h"
#include "scenes/LevelLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevelsPerMode = 10;
// Just below the slider setting at which an obstacle volume ends the ride.
constexpr float kHeldSpeed = 9.0f;
constexpr float kTremble = 0.01f;
constexpr int kRidingFrames = 600;

const LevelLibrary& Levels() {
    static const LevelLibrary levels(LevelLibrary::GameFolder());
    return levels;
}

// A returning player's game, launched into the gameplay scene of levelNo (1..30).
class GamePlayRun {
public:
    explicit GamePlayRun(int levelNo) {
        engine::Log::setEcho(false);
        engine::Prefs::Use(store_);
        engine::Prefs::SetInt("VideoPlayCounter", 1);
        engine::Prefs::SetInt("VehicleControls", 1);
        SelectionValues::SelectedMissionMode = (levelNo - 1) / kLevelsPerMode + 1;
        SelectionValues::SelectedLevel = (levelNo - 1) % kLevelsPerMode + 1;
        std::string why;
        if (!session_.Start("GamePlay", why)) return;
        std::vector<engine::Slider*> sliders;
        engine::FindObjectsOfType(sliders, true);
        for (engine::Slider* slider : sliders)
            if (slider->transform().parent() && slider->transform().parent()->gameObject().name() == "BtnsPanel")
                slider_ = slider;
        if (slider_) sliderPath_ = slider_->gameObject().path();
    }

    bool ok() const { return slider_ != nullptr; }

    // One frame with the finger off the slider.
    void Frame() { session_.driver()->RunFrame(); }

    // One frame with the finger on the slider near value, once the ride controls show.
    void Frame(float value) {
        if (slider_->gameObject().activeInHierarchy()) {
            const float trembling = value - static_cast<float>(frame_ % 2) * kTremble;
            session_.driver()->DragSlider(sliderPath_, std::min(trembling, slider_->maxValue()));
        }
        ++frame_;
        session_.driver()->RunFrame();
    }

    static bool LevelOver() {
        const engine::GameObject* over = engine::GameObject::Find("/GamePlay_Panel/Canvas/gameOverPanel");
        return over && over->activeInHierarchy();
    }

private:
    engine::SettingsStore store_;
    GameSession session_{Levels()};
    engine::Slider* slider_ = nullptr;
    std::string sliderPath_;
    long frame_ = 0;
};

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void BM_WholeLevel(benchmark::State& state) {
    const int levelNo = static_cast<int>(state.range(0));
    const float levelTime = Levels().Level(levelNo).ok() ? Levels().Level(levelNo).level->time : 100.0f;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        GamePlayRun run(levelNo);
        if (!run.ok()) {
            state.SkipWithError("the level could not be started");
            return;
        }
        const double startedAt = engine::Time::time();
        const auto start = Clock::now();
        while (!GamePlayRun::LevelOver() && engine::Time::time() < levelTime + 1.0f) run.Frame(kHeldSpeed);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(wall);
        wallSeconds += wall;
        gameSeconds += engine::Time::time() - startedAt;
    }
    state.counters["realtime_x"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeLevel)
    ->DenseRange(1, LevelLibrary::kLevelCount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_LoadGamePlayScene(benchmark::State& state) {
    Levels();
    for (auto _ : state) {
        std::optional<GamePlayRun> run;
        run.emplace(1);
        benchmark::DoNotOptimize(run->ok());
        // The run ends outside the timing.
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGamePlayScene)->Unit(benchmark::kMillisecond);

void BM_SteadyRidingFrame(benchmark::State& state) {
    // Level 2 of mode 1: the slider set once holds the speed.
    GamePlayRun run(2);
    if (!run.ok()) {
        state.SkipWithError("the level could not be started");
        return;
    }
    for (int i = 0; i < kRidingFrames; ++i) run.Frame(kHeldSpeed);
    const std::size_t before = engine::bench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        run.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(engine::bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_SteadyRidingFrame)->Iterations(1200);

}  // namespace

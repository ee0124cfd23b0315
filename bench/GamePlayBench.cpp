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
#include <optional>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GamePlayRun.h"
#include "bench/support/PeakMemory.h"
#include "engine/core/Time.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::bench::GameLevels;
using engine::bench::GamePlayRun;
using engine::bench::PeakResidentMegabytes;

// Just below the slider setting at which an obstacle volume ends the ride.
constexpr float kHeldSpeed = 9.0f;
constexpr int kRidingFrames = 600;

void BM_WholeLevel(benchmark::State& state) {
    const int levelNo = static_cast<int>(state.range(0));
    const LevelLoadResult& file = GameLevels().Level(levelNo);
    const float levelTime = file.ok() ? file.level->time : 100.0f;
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
    GameLevels();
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

// The gameplay scene on screen: level 1 of the first mode ridden with the speed slider
// held, the HUD over it, the park's visitors posing, every frame updated and drawn at
// 1280x720.
//
// - BM_GamePlayFrameDrawn: a frame updated, drawn offscreen and waited for (glFinish), in
//   wall time, since a software rasteriser works on threads of its own.
// - BM_GamePlayFrameCpu: the frame's work on the game's own thread: the update, then the
//   draw lists and the HUD's triangles handed to a backend that only counts them, so the
//   driver's work is left out.
//
// Both report what a frame hands the GPU: `draw_calls` (meshes, sky, lines and UI runs),
// `triangles`, and `peak_MB`, the process's peak resident memory (VmHWM) after the run.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GamePlayRun.h"
#include "bench/support/PeakMemory.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace {

using engine::bench::GamePlayRun;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kLevel = 1;
constexpr float kHeldSpeed = 9.0f;
// Past the countdown and well into the course, the opening camera long gone.
constexpr int kRidingFrames = 360;

// Takes what a frame would draw and counts it: one call per mesh, per sky and per
// batch of lines of each view, one per run of the UI.
class CountingBackend final : public engine::RenderBackend {
public:
    struct Counts {
        long drawCalls = 0;
        long triangles = 0;
    };

    void BeginFrame(int, int) override { counts_ = {}; }
    void DrawView(const engine::RenderView& view) override {
        for (const auto items : {view.opaque, view.translucent})
            for (const engine::DrawItem& item : items) {
                ++counts_.drawCalls;
                counts_.triangles += static_cast<long>((*item.mesh)->triangles().size() / 3);
            }
        counts_.drawCalls += (view.sky ? 1 : 0) + (view.lines.empty() ? 0 : 1);
    }
    void DrawUi(const engine::UiDrawList& ui) override {
        counts_.drawCalls += static_cast<long>(ui.runs().size());
        counts_.triangles += static_cast<long>(ui.vertices().size() / 3);
    }
    void EndFrame() override {}
    // The renderer paints the UI only for a backend that draws.
    bool draws() const override { return true; }

    Counts counts() const { return counts_; }

private:
    Counts counts_;
};

// The level ridden up to a steady stretch, with a counting renderer beside it.
struct RiddenLevel {
    GamePlayRun run{kLevel};
    CountingBackend* counter = nullptr;
    engine::Renderer counting{[this] {
        auto backend = std::make_unique<CountingBackend>();
        counter = backend.get();
        return backend;
    }()};

    bool Ride() {
        if (!run.ok()) return false;
        for (int i = 0; i < kRidingFrames && !GamePlayRun::LevelOver(); ++i) run.Frame(kHeldSpeed);
        return !GamePlayRun::LevelOver();
    }

    void Report(benchmark::State& state) {
        counting.RenderFrame(kWidth, kHeight);
        state.counters["draw_calls"] = static_cast<double>(counter->counts().drawCalls);
        state.counters["triangles"] = static_cast<double>(counter->counts().triangles);
        state.counters["peak_MB"] = engine::bench::PeakResidentMegabytes();
    }
};

void BM_GamePlayFrameDrawn(benchmark::State& state) {
    auto offscreen = engine::OffscreenRenderer::Create(kWidth, kHeight);
    if (!offscreen) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    RiddenLevel level;
    if (!level.Ride()) {
        state.SkipWithError("the level could not be ridden");
        return;
    }
    const auto frame = [&] {
        level.run.Frame(kHeldSpeed);
        offscreen->Render();
        offscreen->Finish();
    };
    frame();  // uploads every mesh once
    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(engine::bench::AllocationCount() - before),
                           benchmark::Counter::kAvgIterations);
    level.Report(state);
}
BENCHMARK(BM_GamePlayFrameDrawn)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GamePlayFrameCpu(benchmark::State& state) {
    RiddenLevel level;
    if (!level.Ride()) {
        state.SkipWithError("the level could not be ridden");
        return;
    }
    level.counting.RenderFrame(kWidth, kHeight);  // fills every list once
    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        level.run.Frame(kHeldSpeed);
        level.counting.RenderFrame(kWidth, kHeight);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(engine::bench::AllocationCount() - before),
                           benchmark::Counter::kAvgIterations);
    level.Report(state);
}
BENCHMARK(BM_GamePlayFrameCpu)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

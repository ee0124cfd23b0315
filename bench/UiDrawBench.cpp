// The game's UI over a picture: a HUD-sized canvas of panels, bars, a slider and forty
// labelled buttons, turned into triangles (BM_UiPaint, the CPU's work alone) and drawn
// offscreen at 1280x720 (BM_UiFrame, waiting for the GL). Both count heap allocations
// per frame, which a steady UI should not make.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Laid out five to a row, so 40 buttons fill eight rows. Past 50 the row anchor in BuildHud
// exceeds 1.0 and buttons leave the panel.
constexpr int kButtons = 40;

// Creates a child of parent and gives it its RectTransform before anything else, so callers add
// their graphic to the returned object with the layout already set.
GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    GameObject& object = GameObject::Create(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor);
    rect.setSizeDelta(size);
    return object;
}

void BuildHud() {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& panel = Element(canvas, "Panel", {0.5f, 0.5f}, {1200, 640});
    panel.AddComponent<engine::Image>().setColor({0.1f, 0.1f, 0.15f, 0.6f});
    for (int i = 0; i < kButtons; ++i) {
        // Column i % 5 steps the anchor by 0.2 and row i / 5 (integer division) by 0.1. Button 7
        // is column 2, row 1, at (0.5, 0.2); the last, button 39, sits at (0.9, 0.8).
        GameObject& button = Element(panel, "Button" + std::to_string(i), {0.1f + 0.2f * (i % 5), 0.1f + 0.1f * (i / 5)},
                                     {200, 50});
        button.AddComponent<engine::Image>().setColor({0.16f, 0.45f, 0.85f, 1.0f});
        button.AddComponent<engine::Button>();
        auto& label = Element(button, "Text", {0.5f, 0.5f}, {200, 50}).AddComponent<engine::Text>();
        // Object names count from 0 and labels from 1, so Button0 reads "Level 1".
        label.setText("Level " + std::to_string(i + 1));
        label.setFontSize(26);
        label.setAlignment(engine::TextAnchor::MiddleCenter);
    }
    auto& bar = Element(canvas, "ExcitementBar", {0.2f, 0.95f}, {300, 20}).AddComponent<engine::Image>();
    bar.setType(engine::Image::Type::Filled);
    bar.setFillAmount(0.4f);
    GameObject& speed = Element(canvas, "Speed_Control", {0.5f, 0.05f}, {500, 30});
    speed.AddComponent<engine::Image>().setColor({0.2f, 0.2f, 0.25f, 0.9f});
    speed.AddComponent<engine::Slider>().setValue(0.3f);
}

// Reports the allocations made since before, divided by the iteration count through
// kAvgIterations: 500 allocations over 250 iterations show as 2. Call it straight after the timed
// loop, ahead of other counters, because adding an entry to the counter map allocates too.
void CountAllocations(benchmark::State& state, std::size_t before) {
    const auto allocations = static_cast<double>(engine::bench::AllocationCount() - before);
    state.counters["allocs_per_frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}

void BM_UiPaint(benchmark::State& state) {
    engine::Engine engine;
    BuildHud();
    engine.RunFrame(1.0f / 60);
    engine::UiPainter painter;
    engine::UiDrawList list;
    painter.Paint({kWidth, kHeight}, list);  // rasterises the font's atlas and sizes the lists
    // Read only after the first Paint, so one-time allocations stay out of the per-frame figure.
    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        painter.Paint({kWidth, kHeight}, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    CountAllocations(state, before);
    // The list is plain triangles without an index buffer, so three vertices make one.
    state.counters["triangles"] = static_cast<double>(list.vertices().size() / 3);
    state.counters["draw_runs"] = static_cast<double>(list.runs().size());
}
BENCHMARK(BM_UiPaint)->Unit(benchmark::kMicrosecond);

void BM_UiFrame(benchmark::State& state) {
    engine::Engine engine;
    // Declared after the engine, so it is destroyed before it.
    auto offscreen = engine::OffscreenRenderer::Create(kWidth, kHeight);
    if (!offscreen) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    BuildHud();
    engine.RunFrame(1.0f / 60);
    // Only draws; the engine's own frame is not run again, so the loop measures rendering an
    // unchanged UI. Finish is inside so that the time covers the drawing itself and not just the
    // handing over of commands.
    auto drawFrame = [&] {
        offscreen->Render();
        offscreen->Finish();
    };
    drawFrame();  // uploads the atlas and fills every list once
    drawFrame();
    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) drawFrame();
    CountAllocations(state, before);
}
// Time spent waiting for the GL may use no CPU, so wall-clock time decides both the figure and the
// number of iterations.
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

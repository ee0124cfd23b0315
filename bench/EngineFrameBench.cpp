// Cost of the engine's frame loop itself: a level's worth of components without per-frame
// work (track pieces, mesh holders, colliders), beside a few that have some. Frames of
// 1/60 s, so five frames in six run a physics step. The counter allocPerFrame is the heap
// allocations the frames make once everything has started.
//
// - BM_Frame/quiet/busy: `quiet` components override no frame hook; `busy` ones override
//   FixedUpdate, Update and LateUpdate with empty bodies.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Ten components per object, as on busy scene objects.
constexpr int kComponentsPerObject = 10;

struct Quiet : engine::Component {
    void Start() override {}
};

struct Busy : engine::Component {
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};

template <class T>
void AddComponents(int count) {
    for (int added = 0; added < count;) {
        engine::GameObject& object = engine::GameObject::Create("object");
        for (int c = 0; c < kComponentsPerObject && added < count; ++c, ++added) object.AddComponent<T>();
    }
}

void BM_Frame(benchmark::State& state) {
    engine::Engine engine;
    AddComponents<Quiet>(static_cast<int>(state.range(0)));
    AddComponents<Busy>(static_cast<int>(state.range(1)));
    engine.RunFrame(1.0f / 60);  // everything has started
    const std::size_t allocatedBefore = engine::bench::AllocationCount();
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.counters["allocPerFrame"] = benchmark::Counter(
        static_cast<double>(engine::bench::AllocationCount() - allocatedBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"quiet", "busy"})
    ->Args({10000, 0})
    ->Args({10000, 100})
    ->Args({10000, 1000})
    ->Args({0, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

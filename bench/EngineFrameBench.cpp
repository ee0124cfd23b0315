// Cost of the engine's frame loop itself: many enabled components with empty hooks.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

struct Idle : engine::Component {
    void Update() override {}
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    // Ten components per object, as on busy scene objects.
    for (int i = 0; i < count / 10; ++i) {
        engine::GameObject& object = engine::GameObject::Create("object");
        for (int c = 0; c < 10; ++c) object.AddComponent<Idle>();
    }
    engine.RunFrame(1.0f / 60);  // everything has started
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

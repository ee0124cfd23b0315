// Cost of a frame for a level's track pieces while nothing about them changes, against
// as many objects carrying three components that do nothing at all (a piece's object
// carries the piece, its mesh holder and its mesh collider).

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ride/SimpleTransform.h"
#include "ride/Track.h"

namespace {

using Velocor::Track::SimpleTransform;
using Velocor::Track::Track;

struct Idle : engine::Component {};

void BM_FrameWithSteadyPieces(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    Track* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        Track& piece = engine::GameObject::Create("piece").AddComponent<Track>();
        piece.SetTrackEnd(SimpleTransform({0.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 0.0f, 0.0f}));
        if (previous) previous->SnapTogether(piece, false, true);
        previous = &piece;
    }
    engine.RunFrame(1.0f / 60);  // every piece has started and built its geometry
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.counters["pieces"] = count;
}
BENCHMARK(BM_FrameWithSteadyPieces)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEmptyComponents(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("object");
        for (int c = 0; c < 3; ++c) object.AddComponent<Idle>();
    }
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.counters["objects"] = count;
}
BENCHMARK(BM_FrameWithEmptyComponents)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

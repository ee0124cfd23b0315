// The sound device's share of a frame: OpenAL Soft on its null output (a real mixer with
// no sound card), 16 sources looping their clips and 8 one-shots over them, every
// source's volume and pitch changing each frame the way the cart's sound layers change
// theirs.
//
// - BM_OpenAlFrame: one frame's Advance of the backend, with the heap allocations it makes.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

void BM_OpenAlFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string whyNot;
    std::unique_ptr<engine::OpenAlAudioBackend> opened = engine::OpenAlAudioBackend::Open(whyNot);
    if (!opened) {
        state.SkipWithError(("no null sound output: " + whyNot).c_str());
        return;
    }
    engine::OpenAlAudioBackend& backend = *opened;
    engine::AudioBackend::install(std::move(opened));
    {
        engine::Engine engine;
        engine::Synth synth(2.0f);
        synth.AddNote({.start = 0.0f, .duration = 2.0f, .hz = 110.0f});
        const engine::AudioClipPtr clip = synth.TakeLoop("hum", 0.1f);
        std::vector<engine::AudioSource*> sources;
        for (int i = 0; i < 16; ++i) {
            auto& source = engine::GameObject::Create("layer" + std::to_string(i)).AddComponent<engine::AudioSource>();
            source.setPlayOnAwake(false);
            source.setLoop(true);
            source.setClip(clip);
            source.Play();
            if (i < 8) source.PlayOneShot(clip);
            sources.push_back(&source);
        }
        std::size_t allocations = 0;
        std::int64_t frames = 0;
        float speed = 0.0f;
        for (auto _ : state) {
            speed = speed > 1.0f ? 0.0f : speed + 0.01f;
            for (engine::AudioSource* source : sources) {
                source->setPitch(0.5f + speed);
                source->setVolume(speed);
            }
            const std::size_t before = engine::bench::AllocationCount();
            backend.Advance(1.0f / 60.0f);
            allocations += engine::bench::AllocationCount() - before;
            ++frames;
        }
        state.counters["voices"] = backend.busyVoices();
        state.counters["allocPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    }
    engine::AudioBackend::install(std::make_unique<engine::SilentAudioBackend>());
}
BENCHMARK(BM_OpenAlFrame);

}  // namespace

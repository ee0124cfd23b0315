// Cost of a headless frame of a busy menu: looping position, rotation and scale tweens,
// character animators taking transitions on their parameters, looping music on the
// silent backend. A frame of this kind allocates nothing once everything has started.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TransformTweens.h"

namespace {

using engine::Animator;
using Mode = engine::Animator::Condition::Mode;

// Flips "CanWalk" every few frames so the animator keeps changing state.
struct Walker : engine::Component {
    // Must be set before the first frame, since Update uses it without a check.
    Animator* anim = nullptr;
    int frame = 0;
    // The counter is raised before the division, so frames 1 to 6 give false, 7 to 13 true, 14 to
    // 20 false, and so on in runs of seven.
    void Update() override { anim->SetBool("CanWalk", (++frame / 7) % 2 == 1); }
};

// T must be a tween with a to member that takes a glm::vec3. The same target of 2 on each axis
// serves position, rotation and scale; PingPong keeps the tween running back and forth, so it
// still has work in every timed frame.
template <class T>
void AddLoopingTween(engine::GameObject& object, float duration) {
    T& tween = object.AddComponent<T>();
    tween.to = glm::vec3(2.0f);
    tween.setDuration(duration);
    tween.setStyle(engine::Tween::Style::PingPong);
    tween.setMethod(engine::Tween::Method::EaseOutBack);
}

void BM_HeadlessMenuFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& item = engine::GameObject::Create("item", &canvas.transform());
        // Each item's position tween is 0.01 s longer than the one before, so they do not all turn
        // round in the same frame: item 0 takes 0.5 s, item 50 takes 1.0 s.
        AddLoopingTween<engine::TweenPosition>(item, 0.5f + 0.01f * i);
        AddLoopingTween<engine::TweenRotation>(item, 0.7f);
        AddLoopingTween<engine::TweenScale>(item, 0.9f);
    }
    // One animator for every ten items: 10 for an argument of 100, 100 for 1000.
    for (int i = 0; i < count / 10; ++i) {
        engine::GameObject& visitor = engine::GameObject::Create("visitor");
        Animator& anim = visitor.AddComponent<Animator>();
        anim.AddParameter("CanWalk", Animator::ParameterType::Bool);
        anim.AddState("Stand");
        anim.AddState("Walk");
        // The two transitions test the same parameter in opposite senses, so each flip made by
        // Walker moves the animator to the other state.
        anim.AddTransition("Stand", "Walk", {{"CanWalk", Mode::If}});
        anim.AddTransition("Walk", "Stand", {{"CanWalk", Mode::IfNot}});
        visitor.AddComponent<Walker>().anim = &anim;
    }
    engine::AudioSource& music = engine::GameObject::Create("SoundController").AddComponent<engine::AudioSource>();
    // Looping keeps the source playing however many frames the benchmark runs.
    music.setLoop(true);
    music.setClip(std::make_shared<engine::AudioClip>("menu_music", 30.0f));
    music.Play();
    driver.RunFrames(2);  // everything has started

    std::size_t allocations = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        // Counted around each RunFrame instead of around the whole loop, so only what the frame
        // itself allocates is added up. The sum is divided by the frame count at the end.
        const std::size_t before = engine::bench::AllocationCount();
        driver.RunFrame();
        allocations += engine::bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["tweens"] = 3.0 * count;
    state.counters["allocPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessMenuFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

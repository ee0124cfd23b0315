/*
 * Drives the game one frame at a time: clocks, as many fixed steps as game time has earned,
 * Update, routines, delayed calls, LateUpdate, then destruction and scene changes. Hooks and
 * callbacks can add to the very lists being worked through, so those are walked by index, with the
 * count taken beforehand where additions must wait, or swapped out first. Stopping and cancelling
 * only set marks, and the marked entries are erased after the walk.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneState.h"

namespace engine {
namespace {

Engine* gCurrent = nullptr;

// Rounding guard for comparing the fixed clock with game time (both doubles).
constexpr double kClockEpsilon = 1e-9;

}  // namespace

Engine::Engine() : scenes_(std::make_unique<SceneManager::State>()) {
    assert(!gCurrent && "only one engine runs at a time");
    gCurrent = this;
    scenes_->persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    scenes_->loaded.push_back(std::make_unique<Scene>("Untitled", -1));
    scenes_->active = scenes_->loaded.back().get();
}

Engine::~Engine() {
    // Tear every scene down with the usual callbacks, then drop what is left.
    auto teardownScene = [](Scene& scene) {
        while (!scene.rootObjects().empty()) Lifecycle::DestroyObjectNow(*scene.rootObjects().back());
    };
    for (auto& scene : scenes_->loaded) teardownScene(*scene);
    if (scenes_->staged) teardownScene(*scenes_->staged);
    teardownScene(*scenes_->persistent);
    routines_.clear();
    // Cleared last, because the teardown above runs callbacks that may still ask for the current
    // engine.
    gCurrent = nullptr;
}

Engine& Engine::current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

void Engine::RunFrame(float realDeltaSeconds) {
    AdvanceClocks(realDeltaSeconds);

    // Start has to come before a component's first FixedUpdate. The fixed steps then catch up with
    // game time: with steps of 0.02 s and 0.05 s to cover, two run and 0.01 s is left for a later
    // frame.
    FlushStarts();
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + kClockEpsilon) RunFixedStep();

    // Catches the components enabled during the fixed steps, before their first Update.
    FlushStarts();
    UpdateListOf(FrameHook::Update).ForEachStarted([](Component& c) { c.Update(); });
    ResumeRoutines(false);
    RunDelayedCalls();
    UpdateListOf(FrameHook::LateUpdate).ForEachStarted([](Component& c) { c.LateUpdate(); });
    EndOfFrame();
}

void Engine::AdvanceClocks(float realDeltaSeconds) {
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0.0f) {
        // Warns once for a run of bad frames; a good frame in between arms the warning again.
        if (!badFrameTimeReported_)
            Log::Warning("A frame time of " + FormatNumber(realDeltaSeconds) +
                         " s is not a finite, non-negative time; the frame counts as 0 s");
        badFrameTimeReported_ = true;
        realDeltaSeconds = 0.0f;
    } else {
        badFrameTimeReported_ = false;
    }
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = realDeltaSeconds;
    // Takes the full frame, uncapped and unscaled, so after a stall the waits in real seconds are
    // up to date while game time lags behind.
    t.unscaledTime += realDeltaSeconds;
    // The longest frame honoured is capped before and after scaling, so neither a stalled
    // frame nor a fast-forward runs more fixed steps than one longest frame holds.
    const double honoured = std::min<double>(realDeltaSeconds, Time::kMaximumDeltaTime);
    t.deltaTime = std::min<double>(honoured * t.timeScale, Time::kMaximumDeltaTime);
    t.time += t.deltaTime;
}

void Engine::RunFixedStep() {
    TimeState& t = time_;
    // Moved on before the hooks run, so they see the time at the end of their step.
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedTimeStep = true;
    FlushStarts();
    UpdateListOf(FrameHook::FixedUpdate).ForEachStarted([](Component& c) { c.FixedUpdate(); });
    if (physicsStep_) physicsStep_(static_cast<float>(t.fixedDeltaTime));
    // Counted before the after-step calls and the routines, so a routine waiting for this step's
    // number wakes within this step.
    ++t.physicsStepCount;
    // Calls queued by the after-step calls themselves wait for the following step.
    std::vector<std::function<void()>> afterStep;
    afterStep.swap(afterPhysics_);
    for (auto& fn : afterStep) fn();
    ResumeRoutines(true);
    t.inFixedTimeStep = false;
}

void Engine::FlushStarts() {
    // Start may enable further components; they join this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // An entry can be out of date: started already, or disabled since it was queued.
        if (c->started_ || !c->onEnableCalled_) continue;
        // Set before the call, so a Start that switches its own component off and on does not run
        // twice.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void Engine::ResumeRoutines(bool physicsStep) {
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& r = *routines_[i];
        if (r.finished || r.stopped) continue;
        const RoutineWait& w = r.wait;
        bool ready = false;
        switch (w.kind) {
            // Physics waits are met only in the pass of a fixed step, all other kinds only in the
            // pass of the frame.
            case WaitKind::PhysicsStep: ready = physicsStep && time_.physicsStepCount >= w.count; break;
            case WaitKind::Frame: ready = !physicsStep && time_.frameCount >= w.count; break;
            case WaitKind::GameSeconds: ready = !physicsStep && time_.time + kClockEpsilon >= w.until; break;
            case WaitKind::RealSeconds: ready = !physicsStep && time_.unscaledTime + kClockEpsilon >= w.until; break;
            case WaitKind::Condition: ready = !physicsStep && w.condition(); break;
            case WaitKind::None: break;
        }
        if (!ready) continue;
        // The old wait is wiped before the routine runs on, so it cannot count as met again; a
        // wait of kind None is never ready.
        routines_[i]->wait = RoutineWait{};
        routines_[i]->leaf.resume();  // may start routines: the vector can grow, so index again
    }
    std::erase_if(routines_, [](const auto& r) { return r->finished || r->stopped; });
}

RoutineId Engine::StartRoutine(const Component& owner, Routine routine) {
    auto state = std::make_unique<RoutineState>();
    state->id = nextRoutineId_++;
    state->owner = &owner;
    state->root = std::move(routine);
    Routine::Handle h = state->root.handle();
    h.promise().state = state.get();
    state->leaf = h;
    // The state stays at its own address when the pointer moves into the vector, and also when the
    // first run starts more routines and the vector grows.
    RoutineState& ref = *state;
    routines_.push_back(std::move(state));
    ref.leaf.resume();  // runs up to its first wait
    return ref.id;
}

void Engine::StopRoutines(const Component& owner) {
    // Marks without erasing, so a routine can stop itself or its siblings while it runs;
    // ResumeRoutines drops them after its loop.
    for (auto& r : routines_)
        if (r->owner == &owner) r->stopped = true;
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
}

void Engine::RunDelayedCalls() {
    // Calls added by the ones run here wait for the next frame, so a call that queues itself again
    // cannot loop forever.
    const size_t count = delayedCalls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (delayedCalls_[i].cancelled || delayedCalls_[i].due > time_.time + kClockEpsilon) continue;
        // Marked before it runs, so IsInvoking no longer counts it from inside the call, and the
        // erase below removes it.
        delayedCalls_[i].cancelled = true;
        std::function<void()> fn = std::move(delayedCalls_[i].fn);  // the call may add calls
        fn();
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.cancelled; });
}

void Engine::EndOfFrame() {
    // Destruction may queue more destruction (OnDestroy destroying others): run to a standstill.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<GameObject>> objects;
        // Requests made while this batch is destroyed land in the emptied member list and are
        // taken by the next round. An object that went with an earlier one is skipped through its
        // empty Ref.
        objects.swap(destroyObjects_);
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) Lifecycle::DestroyObjectNow(*o);
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components)
            if (Component* c = ref.get()) Lifecycle::DestroyComponentNow(*c);
    }
    SceneManager::ProcessEndOfFrame(*scenes_);
    // All hook passes of the frame are over by now, so no list is being walked.
    for (UpdateList& list : updateLists_) list.CloseHoles();
}

void Engine::Quit() {
    scenes_->ForEachScene([](Scene& scene) {
        std::vector<Component*> all;
        // Gathers a scene's components before calling the first hook, so a hook that changes the
        // hierarchy does not disturb the walk.
        for (GameObject* root : scene.rootObjects()) root->GetComponentsInChildren(all, true);
        for (Component* c : all)
            if (c->awoken_) c->OnApplicationQuit();
    });
}

void Engine::HoldActivations() { ++activationHold_; }

void Engine::ReleaseActivations() {
    // Holds nest: after two holds the first release only brings the count to 1, and the second
    // refreshes what was held.
    if (--activationHold_ > 0) return;
    std::vector<Ref<GameObject>> held;
    // Emptied before the refreshes, whose callbacks may hold activations again and fill the list
    // anew.
    held.swap(heldActivations_);
    for (auto& ref : held)
        if (GameObject* o = ref.get()) Lifecycle::Refresh(*o);
}

}  // namespace engine

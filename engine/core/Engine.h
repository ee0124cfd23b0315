#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/UpdateList.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// The running engine: clocks, scenes, the component lists and the schedulers of
// routines and delayed calls. One exists at a time (the game's, or a test's); the
// static facades (Time, SceneManager, GameObject::Find...) read the current one.
//
// One frame, as RunFrame drives it:
//   pending Starts; fixed steps while the fixed clock is behind game time, each:
//   Starts, FixedUpdate, the physics step, physics-step routines and after-step calls;
//   Starts, Update, frame routines and delayed calls, LateUpdate;
//   end of frame: destruction, then scene loads.
// Each hook visits only the components whose class overrides it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // A frame time that is not a finite number of seconds, or is negative, counts as 0
    // (with a warning when the frame time turns bad).
    void RunFrame(float realDeltaSeconds);
    // OnApplicationQuit for every component of the loaded scenes.
    void Quit();

    // The physics world plugs in here; it is called once per fixed step, after FixedUpdate.
    void setPhysicsStep(std::function<void(float fixedDeltaTime)> step) { physicsStep_ = std::move(step); }
    // Runs fn right after the next physics step (before physics-step routines resume).
    void AfterNextPhysicsStep(std::function<void()> fn) { afterPhysics_.push_back(std::move(fn)); }

    // While held, newly created or activated objects wait, so a whole tree (a scene, a
    // template) exists before any of its Awake or OnEnable runs. Holds nest.
    void HoldActivations();
    void ReleaseActivations();

    TimeState& time() { return time_; }
    SceneManager::State& scenes() { return *scenes_; }

private:
    friend class Component;
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Transform;

    struct DelayedCall {
        const Component* owner;
        double due;
        std::function<void()> fn;
        bool cancelled = false;
    };

    void AdvanceClocks(float realDeltaSeconds);
    void RunFixedStep();
    void FlushStarts();
    UpdateList& UpdateListOf(FrameHook hook) { return updateLists_[Index(hook)]; }
    void ResumeRoutines(bool physicsStep);
    void RunDelayedCalls();
    void EndOfFrame();

    RoutineId StartRoutine(const Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    void StopRoutine(RoutineId id);

    TimeState time_;
    bool badFrameTimeReported_ = false;  // until a sound frame time comes again
    std::unique_ptr<SceneManager::State> scenes_;

    std::array<UpdateList, kFrameHookCount> updateLists_{
        UpdateList(FrameHook::FixedUpdate), UpdateList(FrameHook::Update), UpdateList(FrameHook::LateUpdate)};
    std::vector<Component*> pendingStart_;

    int activationHold_ = 0;                   // while > 0, activations wait in heldActivations_
    std::vector<Ref<GameObject>> heldActivations_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<std::function<void()>> afterPhysics_;
    std::function<void(float)> physicsStep_;
};

}  // namespace engine

/*
 * Keeps a registry of scene builders and switches scenes only in ProcessEndOfFrame, so a load
 * request merely records what to do. A synchronous load unloads, builds and activates in one call.
 * A background load takes at least two: one builds the staged scene, a later one swaps it in once
 * activation is allowed. All state lives in the current engine's State.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneState.h"

namespace engine {
namespace {

SceneManager::State& state() { return Engine::current().scenes(); }

// Returns the first match, so a later scene registered under the same name can be reached only by
// its build index.
int IndexOf(std::string_view name) {
    const auto& registry = state().registry;
    for (size_t i = 0; i < registry.size(); ++i)
        if (registry[i].name == name) return static_cast<int>(i);
    return -1;
}

void UnloadAll(SceneManager::State& s) {
    // The root list is read afresh on each pass: the loop relies on DestroyObjectNow removing the
    // root it is given.
    for (auto& scene : s.loaded)
        while (!scene->rootObjects().empty()) Lifecycle::DestroyObjectNow(*scene->rootObjects().back());
    s.loaded.clear();
    s.active = nullptr;
}

std::unique_ptr<Scene> Build(SceneManager::State& s, int index) {
    auto scene = std::make_unique<Scene>(s.registry[static_cast<size_t>(index)].name, index);
    // building is set only while the builder runs, so that new root objects land in this scene,
    // which is not yet in loaded.
    s.building = scene.get();
    s.registry[static_cast<size_t>(index)].builder(*scene);
    s.building = nullptr;
    return scene;
}

}  // namespace

void SceneManager::Register(std::string name, SceneBuilder builder) {
    state().registry.push_back({std::move(name), std::move(builder)});
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(state().registry.size()); }

bool SceneManager::IsRegistered(std::string_view name) { return IndexOf(name) >= 0; }

std::string SceneManager::SceneNameAt(int buildIndex) {
    const auto& registry = state().registry;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(registry.size())) return {};
    return registry[static_cast<size_t>(buildIndex)].name;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        return;
    }
    // A later request in the same frame overwrites this one, so the last valid load wins.
    state().pendingLoad = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded: no such scene");
        return;
    }
    state().pendingLoad = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    State& s = state();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::string(name);
    if (IndexOf(name) < 0) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        return op;
    }
    // Only one background load runs at a time; a second caller gets the operation already in
    // flight, whatever scene that one loads.
    if (s.asyncLoad) {
        Log::Warning("A background scene load is already under way; '" + std::string(name) + "' waits for none");
        return s.asyncLoad;
    }
    s.asyncLoad = op;
    return op;
}

void SceneManager::ReloadActiveScene() {
    const Scene& active = GetActiveScene();
    if (active.buildIndex() < 0) {
        Log::Error("The active scene '" + active.name() + "' is not registered and cannot be reloaded");
        return;
    }
    LoadScene(active.buildIndex());
}

// Requires an active scene. active is null from UnloadAll until the new scene is installed, which
// includes the time a synchronous load's builder runs.
Scene& SceneManager::GetActiveScene() { return *state().active; }

void SceneManager::ProcessEndOfFrame(State& s) {
    Engine& engine = Engine::current();
    if (s.pendingLoad) {
        const int index = *s.pendingLoad;
        // Cleared before the load runs, so that a LoadScene call made during the switch stays
        // pending for the next end of frame.
        s.pendingLoad.reset();
        UnloadAll(s);
        engine.HoldActivations();
        s.loaded.push_back(Build(s, index));
        s.active = s.loaded.back().get();
        engine.ReleaseActivations();
    }
    if (!s.asyncLoad) return;
    AsyncOperation& op = *s.asyncLoad;
    if (!op.built_) {
        // The scene is built now and kept asleep; it wakes when activation is allowed.
        s.staged = std::make_unique<Scene>(op.sceneName_, IndexOf(op.sceneName_));
        s.building = s.staged.get();
        s.registry[static_cast<size_t>(s.staged->buildIndex())].builder(*s.staged);
        s.building = nullptr;
        op.built_ = true;
        op.progress_ = 0.9f;
        // Returning here delays the swap to a later call even if activation is already allowed:
        // progress reads 0.9 after this call and 1 after the swap.
        return;
    }
    if (!op.allowSceneActivation) return;
    UnloadAll(s);
    s.loaded.push_back(std::move(s.staged));
    s.active = s.loaded.back().get();
    // A copy, so that changes to the scene's root list during Refresh do not upset the loop.
    const std::vector<GameObject*> roots = s.active->rootObjects();
    for (GameObject* root : roots) Lifecycle::Refresh(*root);
    op.progress_ = 1.0f;
    op.done_ = true;
    // Comes last because op refers to the object held here, which is freed if no caller kept the
    // pointer.
    s.asyncLoad.reset();
}

}  // namespace engine

#pragma once

// The scene manager's bookkeeping, shared by the engine's own sources only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

struct SceneManager::State {
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> registry;

    std::unique_ptr<Scene> persistent;           // objects kept across scene loads
    std::vector<std::unique_ptr<Scene>> loaded;  // the scenes in play
    Scene* active = nullptr;
    Scene* building = nullptr;                   // where new root objects go while a scene is built

    std::optional<int> pendingLoad;  // build index of the synchronous load asked for this frame
    std::shared_ptr<AsyncOperation> asyncLoad;
    std::unique_ptr<Scene> staged;   // built in the background, waiting for activation

    // Every scene the look-ups search: the persistent one first, then the loaded ones.
    template <class Fn>
    void ForEachScene(Fn fn) const {
        fn(*persistent);
        for (const auto& s : loaded) fn(*s);
    }
};

}  // namespace engine

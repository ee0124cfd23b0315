#include "engine/core/Find.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneState.h"

namespace engine {

void ForEachRootObject(const std::function<void(GameObject&)>& visit) {
    Engine::current().scenes().ForEachScene([&](Scene& scene) {
        // A copy: a visitor may create or destroy roots.
        const std::vector<GameObject*> roots = scene.rootObjects();
        for (GameObject* root : roots) visit(*root);
    });
}

}  // namespace engine

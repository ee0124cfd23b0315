#include "engine/core/Find.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneState.h"

namespace engine {

namespace {

// The roots of one scene, copied since a visitor may create or destroy roots. Searches nest
// (a visitor may search again), so each depth keeps a list of its own, and the lists keep
// their room: a search every frame allocates nothing once they have grown.
std::vector<std::vector<GameObject*>>& RootCopies() {
    static std::vector<std::vector<GameObject*>> copies;
    return copies;
}
std::size_t searchDepth = 0;

}  // namespace

void ForEachRootObject(const std::function<void(GameObject&)>& visit) {
    const std::size_t depth = searchDepth++;
    if (RootCopies().size() <= depth) RootCopies().resize(depth + 1);
    struct Leave {
        ~Leave() { --searchDepth; }
    } leave;
    Engine::current().scenes().ForEachScene([&](Scene& scene) {
        // Indexed afresh each time: a deeper search may have grown the list of lists.
        RootCopies()[depth].assign(scene.rootObjects().begin(), scene.rootObjects().end());
        for (std::size_t i = 0; i < RootCopies()[depth].size(); ++i) visit(*RootCopies()[depth][i]);
    });
}

}  // namespace engine

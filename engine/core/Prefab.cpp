/*
 * Creates the root, then lets the builder fill it while activations are held; a prefab with no
 * builder yields just the named root.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    Engine& engine = Engine::current();
    engine.HoldActivations();
    GameObject& root = GameObject::Create(prefab.name, parent);
    if (prefab.build) prefab.build(root);
    engine.ReleaseActivations();
    return root;
}

}  // namespace engine

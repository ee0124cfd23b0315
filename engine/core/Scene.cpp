/*
 * Keeps two separate records: objects_ owns the scene's objects, while roots_ only points at root
 * objects in order. Adopt and Release move ownership without touching roots_, so callers update
 * that list themselves.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    ref.scene_ = this;
    objects_.push_back(std::move(object));
    return ref;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return nullptr;
    // The last object fills the gap, avoiding a shift: releasing A from [A, B, C] leaves [C, B].
    std::unique_ptr<GameObject> owned = std::move(*it);
    *it = std::move(objects_.back());
    objects_.pop_back();
    return owned;
}

void Scene::AddRoot(GameObject& object, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(&object);
    else
        roots_.insert(roots_.begin() + index, &object);
}

void Scene::RemoveRoot(GameObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

}  // namespace engine

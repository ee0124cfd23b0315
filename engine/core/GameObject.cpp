/*
 * Creates scene nodes, attaches components, queues destruction and searches the loaded scenes. A
 * scene owns its objects through Adopt, while transforms link parent and child by plain pointers.
 * Activity changes go through Lifecycle, which runs component callbacks, so Create and SetActive
 * finish their own bookkeeping before calling it. Name and tag searches share one depth-first walk
 * over active objects; paths are resolved separately.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneState.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    SceneManager::State& scenes = Engine::current().scenes();
    // A parent's scene comes first, then a scene under construction, then the active one.
    Scene& scene = parent ? parent->gameObject().scene() : (scenes.building ? *scenes.building : *scenes.active);
    GameObject& object = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
    } else {
        scene.AddRoot(object);
    }
    // Refresh reads the parent link and the scene, so both must be in place by now.
    Lifecycle::Refresh(object);
    return object;
}

std::string GameObject::path() const {
    std::string result;
    // Climbs to the root, putting each name in front: "/Resume", then "/pausePanel/Resume", then
    // "/Canvas/pausePanel/Resume".
    for (const Transform* t = &transform_; t; t = t->parent()) result.insert(0, "/" + t->gameObject().name());
    return result;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::Refresh(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, FrameHooks frameHooks) {
    component->owner_ = this;
    component->frameHooks_ = frameHooks;
    components_.push_back(std::move(component));
    // On an inactive object the component just waits in the list; RefreshSubtree enables it once
    // the object becomes active.
    if (activeInHierarchy_) Lifecycle::EnableComponent(*components_.back());
}

void GameObject::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    Engine::current().destroyObjects_.emplace_back(object);
}

void GameObject::Destroy(Component& component) {
    if (component.destroyed_) return;
    Engine::current().destroyComponents_.emplace_back(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    if (object.transform_.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects", &object);
        return;
    }
    Scene& persistent = *Engine::current().scenes().persistent;
    if (object.scene_ == &persistent) return;
    // Must precede the move, while scene_ still names the scene whose root list holds the object.
    object.scene_->RemoveRoot(object);
    Transform::MoveSubtreeToScene(object.transform_, persistent);
    persistent.AddRoot(object);
}

namespace {

template <class Fn>
GameObject* FindActive(const GameObject& object, Fn&& match) {
    // Descendants of an inactive object are inactive too, so the whole branch is skipped.
    if (!object.activeInHierarchy()) return nullptr;
    if (match(object)) return const_cast<GameObject*>(&object);
    for (const Transform* child : object.transform().children())
        if (GameObject* found = FindActive(child->gameObject(), match)) return found;
    return nullptr;
}

template <class Fn>
GameObject* FindInScenes(Fn&& match) {
    GameObject* result = nullptr;
    Engine::current().scenes().ForEachScene([&](const Scene& scene) {
        for (const GameObject* root : scene.rootObjects()) {
            // Leaves this scene's visit only; visits to later scenes return here at their first
            // root.
            if (result) return;
            result = FindActive(*root, match);
        }
    });
    return result;
}

GameObject* FindByPath(std::string_view path) {
    // "/Canvas/pausePanel/Resume": the first segment names a root object.
    path.remove_prefix(1);
    // For "Canvas/pausePanel/Resume" slash is 6: the root name is "Canvas", and
    // "pausePanel/Resume" goes to Transform::Find.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    GameObject* result = nullptr;
    Engine::current().scenes().ForEachScene([&](const Scene& scene) {
        for (GameObject* root : scene.rootObjects()) {
            if (result || root->name() != rootName) continue;
            if (slash == std::string_view::npos) {
                result = root;
            } else if (Transform* t = root->transform().Find(path.substr(slash + 1))) {
                result = &t->gameObject();
            }
        }
    });
    // Activity is tested on the finished result, so an inactive match gives null.
    return result && result->activeInHierarchy() ? result : nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') return FindByPath(nameOrPath);
    return FindInScenes([&](const GameObject& o) { return o.name() == nameOrPath; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindInScenes([&](const GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    FindInScenes([&](const GameObject& o) {
        if (o.tag() == tag) found.push_back(const_cast<GameObject*>(&o));
        // Refusing each match keeps the walk going through all active objects.
        return false;
    });
    return found;
}

}  // namespace engine

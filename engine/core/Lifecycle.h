#pragma once

// Activation, deactivation and destruction of objects and components: the rules of
// the component life cycle, in one place. Internal to the engine.

namespace engine {

class Component;
class GameObject;

class Lifecycle {
public:
    // Brings activeInHierarchy of the object and its subtree in line with activeSelf and
    // the parent, calling Awake/OnEnable or OnDisable as components become live or not.
    static void Refresh(GameObject& object);
    static bool ParentActive(const GameObject& object);

    static void EnableComponent(Component& component);
    static void DisableComponent(Component& component);

    // Immediate teardown: OnDisable and OnDestroy, then the memory is freed.
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);

private:
    static void RefreshSubtree(GameObject& object, bool parentActive);
    static void Teardown(GameObject& object);
    static void Teardown(Component& component);
};

}  // namespace engine

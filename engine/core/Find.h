#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Visits the root objects of every loaded scene (objects kept across loads first).
void ForEachRootObject(const std::function<void(GameObject&)>& visit);

// Components of type T in the loaded scenes, in hierarchy order; only those on active
// objects unless includeInactive.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    ForEachRootObject([&](GameObject& root) { root.GetComponentsInChildren(out, includeInactive); });
}

// The single instance of a component type in the loaded scenes, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachRootObject([&](GameObject& root) {
        if (!found) found = root.GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

}  // namespace engine

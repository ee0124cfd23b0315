#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A template for an object tree: a builder that fills a fresh root object with
// components and children, each with its local layout.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// Creates an object tree from the template under parent (as a child keeping the
// template's local layout) or as a root of the active scene. The tree is fully built
// before any of its components get Awake or OnEnable.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine

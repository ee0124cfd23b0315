#pragma once

// Delivery of physics events to the listeners of an object. Internal to the physics layer.
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsListener.h"

namespace engine::physics {

// Calls fn for every listener on the object. Index loop: a handler may add components.
template <class Fn>
void ForEachListener(GameObject& object, Fn&& fn) {
    for (size_t i = 0; i < object.components().size(); ++i) {
        if (!object.activeInHierarchy() || object.destroyPending()) return;
        if (auto* listener = ComponentCast<PhysicsListener>(object.components()[i].get())) fn(*listener);
    }
}

}  // namespace engine::physics

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// What GetComponent<T>() on an object answers, remembered while that component lives, is
// not being torn down and is asked for on the same object, so a lookup made every physics
// step does not search the object's components each time. Components are added at the
// end of an object's list, so the one remembered stays the first of its kind until it goes.
template <class T>
class CachedComponent {
public:
    T* Of(const GameObject& object) const {
        if (T* held = held_.get(); held && !held->destroyPending() && &held->gameObject() == &object) return held;
        T* found = object.GetComponent<T>();
        held_ = found;
        return found;
    }

private:
    mutable Ref<T> held_;
};

}  // namespace engine

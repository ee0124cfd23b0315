/*
 * Each listed component stores its own index here, so leaving needs no search.
 */
#include "engine/core/UpdateList.h"

namespace engine {

void UpdateList::Add(Component& component) {
    if (!component.frameHooks_.Contains(hook_)) return;
    SlotOf(component) = static_cast<int>(components_.size());
    components_.push_back(&component);
}

void UpdateList::Remove(Component& component) {
    int& slot = SlotOf(component);
    if (slot == Component::kNoSlot) return;
    components_[static_cast<size_t>(slot)] = nullptr;
    slot = Component::kNoSlot;
    holes_ = true;
}

void UpdateList::CloseHoles() {
    if (!holes_) return;
    size_t kept = 0;
    for (Component* c : components_) {
        if (!c) continue;
        SlotOf(*c) = static_cast<int>(kept);
        // kept never passes the read position, so entries are overwritten only after being read:
        // {A, null, B} becomes {A, B}, with B's slot going from 2 to 1.
        components_[kept++] = c;
    }
    components_.resize(kept);
    holes_ = false;
}

}  // namespace engine

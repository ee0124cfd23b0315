#pragma once

// The engine's list of the components one frame hook visits. Internal to the engine.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameHook.h"

namespace engine {

// Enabled components of active objects whose class overrides one frame hook, in the order
// they were enabled. Each component keeps its place in the list, so leaving is immediate;
// it leaves a hole (a pass may be running over the list) and the holes close at the end
// of the frame.
class UpdateList {
public:
    explicit UpdateList(FrameHook hook) : hook_(hook) {}

    // Adding a component whose class does not override the hook leaves it out.
    void Add(Component& component);
    void Remove(Component& component);

    // Calls visit for every started component listed when the pass begins: components
    // enabled during the pass wait for the next one (they have not started).
    template <class Visit>
    void ForEachStarted(Visit visit) const {
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c && c->started_) visit(*c);
        }
    }

    void CloseHoles();

private:
    int& SlotOf(Component& component) const { return component.updateSlots_[Index(hook_)]; }

    FrameHook hook_;
    std::vector<Component*> components_;  // null where a component has left
    bool holes_ = false;
};

}  // namespace engine

/*
 * Turns changes of activity and destruction into component callbacks, in a fixed order. Refresh
 * recomputes activeInHierarchy_ down a subtree, and EnableComponent and DisableComponent keep the
 * engine's update lists and pending starts in step with it. Destruction first tears down the whole
 * subtree, then unlinks and frees it. Callbacks can re-enter this code, so flags are set before
 * each call and read again afterwards.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneState.h"

namespace engine {
bool Lifecycle::ParentActive(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? parent->gameObject().activeInHierarchy() : true;
}

void Lifecycle::Refresh(GameObject& object) {
    Engine& engine = Engine::current();
    // A scene built in the background comes alive as a whole when it is activated.
    if (engine.scenes_->staged.get() == &object.scene()) return;
    // The activation waits in the engine's list; no flag changes and no callback runs yet.
    if (engine.activationHold_ > 0) {
        engine.heldActivations_.emplace_back(object);
        return;
    }
    RefreshSubtree(object, ParentActive(object));
}

void Lifecycle::RefreshSubtree(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_ && !object.destroyPending_;
    const bool wasActive = object.activeInHierarchy_;
    object.activeInHierarchy_ = active;

    // Index loops: an Awake or OnEnable may add components or children.
    if (active) {
        // Activity is checked again on each pass because an Awake may deactivate the object, and
        // the remaining components must then stay asleep.
        for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i)
            EnableComponent(*object.components_[i]);
    } else if (wasActive) {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            DisableComponent(c);
            // Routines stop when the object goes inactive; DisableComponent alone leaves them
            // running.
            Engine::current().StopRoutines(c);
        }
    }
    // Inactive before and after means nothing below needs a change.
    if (!active && !wasActive) return;
    // Passes the current flag, not the local active, since a callback above may have switched the
    // object off.
    for (size_t i = 0; i < object.transform_.children_.size(); ++i)
        RefreshSubtree(object.transform_.children_[i]->gameObject(), object.activeInHierarchy_);
}

void Lifecycle::EnableComponent(Component& c) {
    GameObject& object = *c.owner_;
    if (!object.activeInHierarchy_ || c.destroyed_) return;
    // Awake runs once, even for a component with enabled_ false. It may deactivate the object or
    // destroy the component, hence the second check.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!object.activeInHierarchy_ || c.destroyed_) return;
    }
    if (!c.enabled_ || c.onEnableCalled_) return;
    // Set before OnEnable so that a nested call returns early and OnDisable is paired with an
    // enable.
    c.onEnableCalled_ = true;
    Engine& engine = Engine::current();
    for (UpdateList& list : engine.updateLists_) list.Add(c);
    if (!c.started_) engine.pendingStart_.push_back(&c);
    c.OnEnable();
}

void Lifecycle::DisableComponent(Component& c) {
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    for (UpdateList& list : Engine::current().updateLists_) list.Remove(c);
    c.OnDisable();
}

// Disabling comes first so OnDisable precedes OnDestroy, which a component that never woke does
// not get. Routines and delayed calls are dropped after OnDestroy, which could still start some.
// The pending list holds raw pointers, so this one must leave before the memory is freed.
void Lifecycle::Teardown(Component& c) {
    if (c.destroyed_) return;
    DisableComponent(c);
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    Engine& engine = Engine::current();
    engine.StopRoutines(c);
    c.CancelInvoke();
    auto& pending = engine.pendingStart_;
    pending.erase(std::remove(pending.begin(), pending.end(), &c), pending.end());
}

void Lifecycle::Teardown(GameObject& object) {
    // Set before any callback, so a Refresh during teardown computes the object as inactive.
    object.destroyPending_ = true;
    for (size_t i = 0; i < object.transform_.children_.size(); ++i)
        Teardown(object.transform_.children_[i]->gameObject());
    for (size_t i = 0; i < object.components_.size(); ++i) Teardown(*object.components_[i]);
    object.activeInHierarchy_ = false;
}

void Lifecycle::DestroyObjectNow(GameObject& object) {
    Teardown(object);
    // Detach the subtree from the hierarchy, then free it bottom-up.
    Transform& t = object.transform_;
    if (t.parent_) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent_ = nullptr;
    } else {
        object.scene_->RemoveRoot(object);
    }
    // Lists parents before children, then frees in reverse: A with children B and C, and D under
    // B, gives A, B, C, D and frees D, C, B, A.
    std::vector<GameObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children_) subtree.push_back(&child->gameObject());
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        o->transform_.children_.clear();
        o->scene_->Release(*o);  // frees it
    }
}

void Lifecycle::DestroyComponentNow(Component& c) {
    Teardown(c);
    auto& list = c.owner_->components_;
    // Looked up after Teardown, because its callbacks may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

}  // namespace engine

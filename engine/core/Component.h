#pragma once

#include <array>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/FrameHook.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a game object. The engine calls the life-cycle hooks:
// Awake on the object's first activation, OnEnable on every activation, Start once
// before the first FixedUpdate or Update, FixedUpdate per physics step, Update and
// LateUpdate per frame, OnDisable, OnDestroy, and OnApplicationQuit at quit. Only the
// per-frame hooks a class overrides are called: a component without any costs nothing
// per frame.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Being torn down (a destruction asked for takes effect at the end of the frame):
    // GetComponent no longer finds it.
    bool destroyPending() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component and runs it up to its first wait.
    // Routines stop when the object is deactivated or destroyed, or on StopAllRoutines.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls fn after `seconds` of game time; the call dies with this component.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    friend class UpdateList;

    static constexpr int kNoSlot = -1;

    // The frame hooks class T overrides. Seen from here, T's hook resolves to this class's
    // own only when no class between overrides it: an override either has another type
    // (a member of the overriding class) or is out of reach (protected or private there).
    template <class T>
    static constexpr FrameHooks FrameHooksOf() {
        using OwnHook = void (Component::*)();
        FrameHooks hooks;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), OwnHook>; })
            hooks.Add(FrameHook::FixedUpdate);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), OwnHook>; })
            hooks.Add(FrameHook::Update);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), OwnHook>; })
            hooks.Add(FrameHook::LateUpdate);
        return hooks;
    }

    GameObject* owner_ = nullptr;
    FrameHooks frameHooks_;        // those its class overrides, set when it is added
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    // Index in the engine's list of each of its frame hooks while enabled.
    std::array<int, kFrameHookCount> updateSlots_{kNoSlot, kNoSlot, kNoSlot};
};

}  // namespace engine

/*
 * Passes a component's requests on to its object, to Lifecycle and to the running engine. Routines
 * and delayed calls live in the engine's lists, marked with this component as their owner.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled)
        Lifecycle::EnableComponent(*this);
    else
        Lifecycle::DisableComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    // Only the object has to be active: a disabled component on it can still start routines. An id
    // of 0 means none was started.
    if (!owner_->activeInHierarchy() || destroyed_) {
        Log::Warning("A routine cannot start on an inactive object", owner_);
        return 0;
    }
    return Engine::current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Engine::current().StopRoutine(id); }

void Component::StopAllRoutines() { Engine::current().StopRoutines(*this); }

void Component::Invoke(std::function<void()> fn, float seconds) {
    Engine& engine = Engine::current();
    // Due in game time, so the time scale stretches the delay. A call queued by another delayed
    // call waits for the next frame, even with a delay of 0.
    engine.delayedCalls_.push_back({this, engine.time_.time + seconds, std::move(fn)});
}

void Component::CancelInvoke() {
    if (!Engine::exists()) return;
    // Only marked, since RunDelayedCalls may be walking this list; it erases the marked ones
    // afterwards.
    for (auto& call : Engine::current().delayedCalls_)
        if (call.owner == this) call.cancelled = true;
}

bool Component::IsInvoking() const {
    const auto& calls = Engine::current().delayedCalls_;
    return std::any_of(calls.begin(), calls.end(), [&](const auto& c) { return c.owner == this && !c.cancelled; });
}

}  // namespace engine

/*
 * Drives nested coroutines through one shared RoutineState. Starting a child, finishing it and
 * suspending on a wait each update leaf, so resuming leaf continues the innermost routine. The
 * wait functions only describe a wait; WaitAwaiter stores it in the state when the coroutine
 * suspends.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Each frame has one owner: the old one is destroyed here, and the exchange empties other
        // so that it cannot destroy the new one.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // Routines carry game logic; an escaping exception is a bug we want to see, not hide.
    try {
        // Re-raises the exception in flight so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
    if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.parent) {
        // leaf must move back to the parent before it runs. Returning the parent's handle resumes
        // it directly, without deepening the call stack.
        p.state->leaf = Handle::from_address(p.parent.address());
        return p.parent;
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    // The child needs the shared state before it runs, because its own waits write there. If A
    // awaits B, leaf goes from A to B, and back to A when B ends.
    child.state = awaiting.promise().state;
    child.parent = awaiting;
    child.state->leaf = handle_;
    return handle_;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* state = h.promise().state;
    state->leaf = h;
    state->wait = std::move(wait);
}
}  // namespace detail

namespace {
detail::WaitAwaiter MakeWait(WaitKind kind, double until, std::uint64_t count) {
    RoutineWait wait;
    wait.kind = kind;
    wait.until = until;
    wait.count = count;
    return detail::WaitAwaiter{std::move(wait)};
}
}  // namespace

detail::WaitAwaiter WaitForSeconds(float seconds) {
    // Uses the raw game clock, also inside a fixed step: at time 5.0, a wait of 2 gives until =
    // 7.0.
    return MakeWait(WaitKind::GameSeconds, Engine::current().time().time + seconds, 0);
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return MakeWait(WaitKind::RealSeconds, Engine::current().time().unscaledTime + seconds, 0);
}

detail::WaitAwaiter NextFrame() { return MakeWait(WaitKind::Frame, 0.0, Engine::current().time().frameCount + 1); }

detail::WaitAwaiter NextPhysicsStep() {
    return MakeWait(WaitKind::PhysicsStep, 0.0, Engine::current().time().physicsStepCount + 1);
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait wait;
    wait.kind = WaitKind::Condition;
    wait.condition = std::move(condition);
    return detail::WaitAwaiter{std::move(wait)};
}

}  // namespace engine

#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
enum class WaitKind { None, GameSeconds, RealSeconds, Frame, PhysicsStep, Condition };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;             // game or real time, for the timed waits
    std::uint64_t count = 0;        // frame or physics step number to reach
    std::function<bool()> condition;
};

struct RoutineState;

// A step-wise routine owned by a component: a C++20 coroutine that waits with
//   co_await WaitForSeconds(t); co_await WaitForSecondsRealtime(t);
//   co_await NextFrame(); co_await NextPhysicsStep(); co_await WaitUntil(pred);
// and may run another routine to its end with co_await OtherRoutine().
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;  // the routine awaiting this one, if nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it at once up to its first wait and resumes the
    // awaiting routine when it has finished.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    Handle handle() const { return handle_; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Shared run state of one started routine (the outermost one and any it awaits).
struct RoutineState {
    RoutineId id = 0;
    const void* owner = nullptr;  // the component that started it
    Routine root;
    std::coroutine_handle<Routine::promise_type> leaf;  // innermost suspended routine
    RoutineWait wait;
    bool finished = false;
    bool stopped = false;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(float seconds);          // game time: frozen while timeScale is 0
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);  // real time
detail::WaitAwaiter NextFrame();                            // resumes after the next frame's Update
detail::WaitAwaiter NextPhysicsStep();                      // resumes after the next physics step
// Checked once per frame. GCC 12 destroys a temporary of a co_await expression twice, so a
// condition written in place must capture nothing with a destructor ([this], references):
// one holding a shared_ptr would let go of it twice. Name such a condition first, or wait
// with a loop of NextFrame().
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine

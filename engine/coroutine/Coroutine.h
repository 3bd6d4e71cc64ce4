#pragma once
// Routines on C++20 coroutines, owned by a Script.
//
//   engine::Coroutine Blink() {
//       for (;;) { Toggle(); co_await engine::WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// Starting runs the body synchronously up to its first wait. A routine dies
// with its owner's deactivation or destruction; an exception thrown inside ends
// only that routine and is logged.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
class Script;

enum class WaitKind : std::uint8_t {
    None,          // runnable now (only while starting)
    NextFrame,     // after the per-frame callbacks of the next frame
    EndOfFrame,    // after rendering
    FixedUpdate,   // after the next physics step
    Seconds,       // scaled game time
    RealSeconds,   // unscaled time
    Until,         // predicate becomes true (polled each frame)
    Operation,     // asynchronous operation is done
    Routine,       // another routine finished
};

namespace detail {
struct RoutineState;
}

// A handle to a running routine: wait on it, stop it, ask whether it is done.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }
    bool operator==(const CoroutineHandle& o) const { return state_ == o.state_; }

    // co_await a handle waits for that routine to finish.
    bool await_ready() const noexcept { return IsDone(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::RoutineState> state_;
};

class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitUntil = 0.0;         // Seconds / RealSeconds target
        std::int64_t waitFrame = 0;      // frame the wait began (NextFrame)
        std::uint64_t waitTick = 0;      // resume pass the wait began in
        std::function<bool()> predicate;  // Until
        std::shared_ptr<AsyncOperation> operation;
        std::shared_ptr<detail::RoutineState> awaited;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    Handle handle_;
};

// ---- Wait instructions (co_await them inside a Coroutine) ----

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct WaitForNextFrame : WaitBase {
    void await_suspend(Coroutine::Handle h) const;
};
struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Coroutine::Handle h) const;
};
struct WaitForFixedUpdate : WaitBase {
    void await_suspend(Coroutine::Handle h) const;
};
struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Coroutine::Handle h) const;
};
struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Coroutine::Handle h) const;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> p)
        : WaitUntil([q = std::move(p)] { return !q(); }) {}
};
struct WaitForOperation : WaitBase {
    explicit WaitForOperation(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept;
    void await_suspend(Coroutine::Handle h) const;
};

namespace detail {
// What the scheduler keeps of a routine.
struct RoutineState {
    Coroutine::Handle handle;
    Script* owner = nullptr;
    bool running = false;     // inside resume()
    bool finished = false;
    bool stopRequested = false;
};
void AwaitRoutine(Coroutine::Handle waiter, const std::shared_ptr<RoutineState>& target);
}  // namespace detail

template <typename P>
void CoroutineHandle::await_suspend(std::coroutine_handle<P> h) const {
    detail::AwaitRoutine(Coroutine::Handle::from_address(h.address()), state_);
}

}  // namespace engine

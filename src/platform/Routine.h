#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// A routine: a C++20 coroutine advanced once per frame by the scene that runs it. A function
/// becomes a routine by returning `Routine` and using `co_await` on one of the waits below.
/// Waits count game time (frame time), which does not pass while the game is closed.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        double secondsLeft = 0;  ///< a WaitSeconds in progress
        bool waitingSeconds = false;
        Handle child;  ///< a routine this one waits for (owned)
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
        ~promise_type() {
            if (child) {
                child.destroy();
            }
        }
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    /// Gives up ownership of the coroutine frame (to the scheduler or a parent routine).
    Handle Release() { return std::exchange(handle_, {}); }

    /// Advances the coroutine one frame of `dt` seconds; true when it has finished. A routine
    /// that waits for a child advances the child, and carries on in the same frame when the
    /// child finishes. A routine that failed with an exception rethrows it here.
    /// `resumed`, when given, is set when the step ran any of the routine's code.
    static bool Step(Handle handle, double dt, bool* resumed = nullptr);
    /// The game time until the routine runs again: 0 when it waits for the next frame.
    static double SecondsToWait(Handle handle);
    /// Runs the coroutine up to its first wait; true when it finished without waiting.
    static bool Begin(Handle handle);

    /// `co_await childRoutine` runs the child to its end before this routine continues.
    auto operator co_await() && noexcept;

  private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

/// Waits this many seconds of game time; 0 or less waits for the next frame.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().secondsLeft = seconds;
        h.promise().waitingSeconds = true;
    }
    void await_resume() const noexcept {}
};

/// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle) const noexcept {}
    void await_resume() const noexcept {}
};

// There is deliberately no "wait until" awaitable: GCC 12 destroys a non-trivial temporary made
// inside a co_await expression twice, so a condition carried by one is freed twice. Wait for a
// condition with a loop instead: `while (!ready()) co_await NextFrame{};`.

inline auto Routine::operator co_await() && noexcept {
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent) {
            if (Begin(child)) {
                child.destroy();
                child = {};
                return false;  // finished at once: carry on without waiting
            }
            parent.promise().child = std::exchange(child, {});
            return true;
        }
        void await_resume() const noexcept {}
        ~ChildAwaiter() {
            if (child) {
                child.destroy();
            }
        }
    };
    return ChildAwaiter{Release()};
}

}  // namespace engine

#pragma once

#include <coroutine>
#include <exception>
#include <utility>

/// A scene's build that stops between its parts, so a loader can spread it over frames: the
/// building function is a coroutine that says `co_yield SceneBuild::NEXT_PART;` where a part
/// ends. It starts only when first asked for a part.
class SceneBuild {
  public:
    struct Part {};
    static constexpr Part NEXT_PART{};

    struct promise_type {
        std::exception_ptr failure;
        SceneBuild get_return_object() {
            return SceneBuild(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Part) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };

    SceneBuild(SceneBuild&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    SceneBuild& operator=(SceneBuild&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;
    ~SceneBuild() {
        if (handle_) {
            handle_.destroy();
        }
    }

    /// Builds the next part; false once the whole scene is built. A failure in the build is
    /// thrown here.
    bool Next() {
        if (!handle_ || handle_.done()) {
            return false;
        }
        handle_.resume();
        if (auto failure = handle_.promise().failure) {
            std::rethrow_exception(failure);
        }
        return !handle_.done();
    }

  private:
    explicit SceneBuild(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

#pragma once

#include <coroutine>
#include <utility>

namespace engine {

/// A waiting routine: a C++20 coroutine that pauses with `co_await Wait(seconds)`. Start it with
/// Behaviour::StartRoutine; it runs up to its first wait at once and ends with its owner.
class Routine {
public:
    struct promise_type {
        double waitSeconds = 0;  // set by Wait(): how long until the scheduler resumes it

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, nullptr); }

private:
    explicit Routine(Handle handle_) : handle(handle_) {}
    Handle handle;
};

/// `co_await Wait(seconds)`: resume the routine once `seconds` of game time have passed
/// (Wait(0): at the next frame's scheduler pass).
struct Wait {
    explicit Wait(double delay) : seconds(delay) {}
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

}  // namespace engine

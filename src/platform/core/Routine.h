// Timed routines: C++20 coroutines owned by a Behaviour, resumed by the frame loop.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

enum class RoutineWait { None, Seconds, Frames, FixedUpdate };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float seconds = 0.0f;  // to wait, from the moment of the wait
        int frames = 0;        // left to wait
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    float seconds;
    int frames;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = wait;
        h.promise().seconds = seconds;
        h.promise().frames = frames;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitForSeconds(t): resumes in the first frame update at least t seconds later.
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {RoutineWait::Seconds, seconds, 0}; }
// co_await NextFrame(): resumes in the next frame's update.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::Frames, 0.0f, 1}; }
// co_await WaitFrames(n): resumes n frames later.
inline detail::WaitAwaiter WaitFrames(int n) { return {RoutineWait::Frames, 0.0f, n < 1 ? 1 : n}; }
// co_await WaitForFixedUpdate(): resumes at the end of the next physics step.
inline detail::WaitAwaiter WaitForFixedUpdate() { return {RoutineWait::FixedUpdate, 0.0f, 0}; }

}  // namespace engine

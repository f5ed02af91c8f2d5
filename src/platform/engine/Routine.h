#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// Which clock a suspended routine waits on.
enum class Clock { NextFrame, GameTime, RealTime };

// A timed routine: a coroutine owned by a component and resumed by the scheduler.
class Routine {
  public:
    struct promise_type {
        Clock clock = Clock::NextFrame;
        double until = 0;          // time on `clock` at which to resume
        long suspendedFrame = -1;  // never resumed in the frame it suspended in

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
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
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
void SuspendOn(Routine::promise_type& p, Clock clock, double seconds);
}

// co_await WaitForSeconds{1}: resumes after one second of game time (halts at time scale 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h.promise(), Clock::GameTime, seconds);
    }
    void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime{1}: resumes after one second of real time.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h.promise(), Clock::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h.promise(), Clock::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine

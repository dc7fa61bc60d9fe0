#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

class RoutineScheduler;
struct RoutineRecord;

/// Identifies a started routine, for StopRoutine. 0 is no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind {
    None,
    GameSeconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    FixedUpdate,
    Until,
    Child
};

/// A timed routine: a C++20 coroutine started with Component::StartRoutine.
/// Member functions taking their parameters by value; never a capturing lambda
/// inside a co_await expression (name it first).
class Routine {
  public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine frame over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    /// `co_await Other()` runs the other routine (first part at once) and waits for its end.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

  private:
    Handle handle_;
};

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double until, std::function<bool()> pred);
}

/// Waits `seconds` of game time (frozen while timeScale is 0).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

/// Resumes after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step and its contact callbacks.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, WaitKind::FixedUpdate, 0, {});
    }
    void await_resume() const noexcept {}
};

/// Resumes in the first frame (after this one) where `pred` holds; checked after Update.
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::SetWait(h, WaitKind::Until, 0, std::move(pred));
    }
    void await_resume() const noexcept {}
};

}  // namespace platform

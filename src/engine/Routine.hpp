#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
// co_awaits waits:
//
//   Routine Loader::load_data() {
//       slider->value = 0.1f;
//       co_await WaitForSeconds(0.1f);
//       ...
//   }
//   StartRoutine("load_data", load_data());
//
// The body runs at once up to its first wait. Waits resume on frame boundaries (step 5 of the frame),
// never in the frame in which they began. A routine may co_await another Routine: the inner one runs
// at once and the outer resumes when it finishes. Pass values as parameters, never as lambda
// captures: a capturing coroutine lambda's captures die at its first suspension.
#include <functional>
#include <memory>
#include <utility>

#include "engine/AsyncOp.hpp"
#include "engine/Coroutine.hpp"

namespace engine {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// What a suspended routine waits for.
enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Async, Condition };

namespace detail {
// Records the wait of the routine now running (called from the awaiters' await_suspend).
void SuspendCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds, AsyncOpPtr op,
                           std::function<bool()> cond);
}  // namespace detail

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    AsyncOpPtr op;
    std::function<bool()> cond;
    bool await_ready() const noexcept { return kind == WaitKind::Async && (!op || op->IsDone()); }
    void await_suspend(std::coroutine_handle<> h) {
        detail::SuspendCurrentRoutine(h, kind, seconds, op, std::move(cond));
    }
    void await_resume() const noexcept {}
};

// Seconds of scaled game time (halts while the time scale is 0).
inline WaitAwaiter WaitForSeconds(double s) {
    return {WaitKind::ScaledSeconds, s, nullptr, {}};
}
// Seconds of unscaled time.
inline WaitAwaiter WaitForSecondsRealtime(double s) {
    return {WaitKind::RealSeconds, s, nullptr, {}};
}
// The next frame.
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, nullptr, {}};
}
// Until an asynchronous operation is done (checked once per frame on the main thread).
inline WaitAwaiter WaitFor(AsyncOpPtr op) {
    return {WaitKind::Async, 0, std::move(op), {}};
}
// Until a condition holds (checked once per frame).
inline WaitAwaiter WaitUntil(std::function<bool()> cond) {
    return {WaitKind::Condition, 0, nullptr, std::move(cond)};
}

}  // namespace engine

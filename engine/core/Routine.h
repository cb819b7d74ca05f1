#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>

namespace zx {

/// Awaitable: resume after this many seconds of game (scaled) time, in a later frame.
struct WaitSeconds {
    float seconds = 0.0f;
};
/// Awaitable: resume after this many seconds of real (unscaled) time, in a later frame.
struct WaitRealSeconds {
    float seconds = 0.0f;
};
/// Awaitable: resume in the next frame, after the frame callbacks.
struct NextFrame {};
/// Awaitable: resume after the next physics step (after its contacts were delivered).
struct NextFixedStep {};
/// Awaitable: resume at the end of this frame, after rendering.
struct EndOfFrame {};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, FixedStep, EndOfFrame };

struct RoutineEntry;

/// A timed routine: a C++20 coroutine that co_awaits the waits above or an inner Routine.
/// It does nothing until started by a host component (Component::StartRoutine), which runs it
/// synchronously up to its first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    struct WaitAwaiter {
        WaitKind kind;
        float value;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    struct InnerAwaiter {
        Handle inner;
        ~InnerAwaiter() {
            if (inner)
                inner.destroy();
        }
        InnerAwaiter(Handle h) : inner(h) {}
        InnerAwaiter(InnerAwaiter&& o) noexcept : inner(o.inner) { o.inner = {}; }
        InnerAwaiter(const InnerAwaiter&) = delete;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;  // set when started
        Handle parent;                  // the routine awaiting this one, if inner
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        WaitAwaiter await_transform(WaitSeconds w) { return {WaitKind::Seconds, w.seconds}; }
        WaitAwaiter await_transform(WaitRealSeconds w) {
            return {WaitKind::RealSeconds, w.seconds};
        }
        WaitAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0.0f}; }
        WaitAwaiter await_transform(NextFixedStep) { return {WaitKind::FixedStep, 0.0f}; }
        WaitAwaiter await_transform(EndOfFrame) { return {WaitKind::EndOfFrame, 0.0f}; }
        InnerAwaiter await_transform(Routine&& r) { return InnerAwaiter(r.Release()); }
        InnerAwaiter await_transform(Routine& r) { return InnerAwaiter(r.Release()); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }
    /// Whether this holds a routine not yet started.
    explicit operator bool() const { return bool(handle_); }
    /// Gives up ownership of the coroutine.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// A handle to a started routine; empty when it could not start. Safe after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    /// Whether the routine is still running (started and not ended).
    bool IsRunning() const;
    /// Ends the routine silently; from inside it, at its next suspension.
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineEntry> entry_;
};

}  // namespace zx

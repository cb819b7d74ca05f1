/*
 * Ties coroutine suspension to one scheduler entry shared by a chain of nested routines. Awaiting
 * an inner routine passes it the parent's entry and makes it current; its end resumes the parent
 * directly, while the end of the outermost one marks the entry done.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace zx {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineEntry* e = p.entry;
    // A failed inner routine must not wake its parent: the entry becomes done instead, and the
    // scheduler destroys the whole chain from its root.
    if (e && p.parent && !e->failed) {
        // An inner routine ended: its parent goes on at once.
        e->current = p.parent;
        return p.parent;
    }
    if (e)
        e->done = true;
    return std::noop_coroutine();
}

void Routine::WaitAwaiter::await_suspend(Handle h) const noexcept {
    if (RoutineEntry* e = h.promise().entry)
        e->SetWait(h, kind, value);
}

std::coroutine_handle<> Routine::InnerAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = inner.promise();
    p.entry = parent.promise().entry;
    p.parent = parent;
    if (p.entry)
        p.entry->current = inner;
    return inner;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Exception in a timed routine: ") + ex.what());
    } catch (...) {
        Log::Exception("Exception in a timed routine");
    }
    if (entry)
        entry->failed = true;
}

bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    return e && !e->done && !e->stopped;
}

void RoutineHandle::Stop() {
    if (auto e = entry_.lock()) {
        if (e->scheduler)
            e->scheduler->Stop(*e);
    }
}

}  // namespace zx

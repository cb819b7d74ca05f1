/*
 * Keeps started routines in one list and resumes those whose wait has ended. Start runs a routine
 * up to its first wait, SetWait records what it waits for, and the fixed-step, frame and
 * end-of-frame passes resume the entries of their own kinds that are ready. Finish destroys the
 * coroutine chain and releases the host; the entry itself stays listed until a pass compacts the
 * list.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace zx {
namespace {
// Clocks are sums of float frame times, so a wait of n frames' length may fall a hair past
// the n-th frame. The slack is a share of the frame's own length: a fixed one would swallow
// whole waits at the pause scale, where a frame lasts about 1e-8 game seconds.
constexpr double kFrameShare = 0.01;
}  // namespace

void RoutineEntry::SetWait(Routine::Handle h, WaitKind kind, float value) {
    current = h;
    wait = kind;
    const TimeState& t = scheduler->engine_.time();
    switch (kind) {
        case WaitKind::Seconds:
            target = t.time + value;
            stamp = t.frameCount;
            break;
        case WaitKind::RealSeconds:
            target = t.unscaledTime + value;
            stamp = t.frameCount;
            break;
        case WaitKind::NextFrame:
            stamp = t.frameCount;
            break;
        case WaitKind::FixedStep:
            // The stamp is the number of the last pass begun: a wait made during pass 4 stores 4,
            // so pass 5 is the first to resume it.
            stamp = scheduler->fixedPass_;
            break;
        case WaitKind::EndOfFrame:
            stamp = scheduler->endPass_;
            break;
        case WaitKind::None:
            break;
    }
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries) {
        if (e->root)
            e->root.destroy();
        e->root = {};
        e->host = nullptr;
        e->done = true;
    }
}

std::weak_ptr<RoutineEntry> RoutineScheduler::Start(Component& host, Routine routine,
                                                    std::string name, bool survivesDeactivation) {
    if (!routine)
        return {};
    auto e = std::make_shared<RoutineEntry>();
    e->scheduler = this;
    e->host = &host;
    e->root = e->current = routine.Release();
    e->root.promise().entry = e.get();
    e->name = std::move(name);
    e->survivesDeactivation = survivesDeactivation;
    // Counted and listed before the first run, since Finish lowers the count and a stop call made
    // by the routine itself must find the entry.
    host.routineCount_++;
    entries_.push_back(e);
    Resume(*e);
    return e;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.running = true;
    e.wait = WaitKind::None;
    e.current.resume();
    e.running = false;
    if (e.done || e.stopped || e.failed)
        Finish(e);
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    e.done = true;
    // The final suspension may already have set done, so root tells whether cleanup is still owed.
    // It is emptied before destroy(), so a nested Finish from a destructor in the frame cannot
    // destroy it twice.
    if (e.root) {
        Routine::Handle root = e.root;
        e.root = {};
        e.current = {};
        if (e.host)
            e.host->routineCount_--;
        e.host = nullptr;
        root.destroy();
    }
}

void RoutineScheduler::Stop(RoutineEntry& e) {
    if (e.done)
        return;
    e.stopped = true;
    // A coroutine frame cannot be destroyed while it executes; Resume finishes it once it
    // suspends.
    if (!e.running)
        Finish(e);
}

void RoutineScheduler::StopHost(Component& host, bool onlyDeactivatable) {
    if (host.routineCount_ == 0)
        return;
    // Indexed, with the entry held by a shared pointer, because destroying a frame may run code
    // that starts routines and reallocates the list.
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto e = entries_[i];
        if (e->host == &host && !e->done && !(onlyDeactivatable && e->survivesDeactivation))
            Stop(*e);
    }
}

void RoutineScheduler::StopNamed(Component& host, std::string_view name) {
    if (host.routineCount_ == 0)
        return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto e = entries_[i];
        if (e->host == &host && !e->done && !e->name.empty() && (name.empty() || e->name == name))
            Stop(*e);
    }
}

bool RoutineScheduler::HasNamed(const Component& host, std::string_view name) const {
    if (host.routineCount_ == 0)
        return false;
    for (const auto& e : entries_)
        if (e->host == &host && !e->done && !e->stopped && e->name == name)
            return true;
    return false;
}

template <class Ready>
void RoutineScheduler::RunPass(Ready&& ready) {
    ++passDepth_;
    // Routines started during the pass are appended and visited too, but their fresh stamp keeps
    // them waiting.
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::shared_ptr<RoutineEntry> e = entries_[i];
        if (e->done || e->running || e->stopped)
            continue;
        if (!e->host || !e->host->IsAlive()) {
            Stop(*e);
            continue;
        }
        if (ready(*e))
            Resume(*e);
    }
    --passDepth_;
    // Only the outermost pass removes entries, as erasing in a nested one would shift the indices
    // of the loop around it.
    if (passDepth_ == 0)
        Compact();
}

void RoutineScheduler::RunFixedStepWaits() {
    ++fixedPass_;
    RunPass([this](const RoutineEntry& e) {
        return e.wait == WaitKind::FixedStep && e.stamp < fixedPass_;
    });
}

void RoutineScheduler::RunFrameWaits() {
    const TimeState& t = engine_.time();
    RunPass([&t](const RoutineEntry& e) {
        if (e.stamp >= t.frameCount)
            return false;
        switch (e.wait) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                // With a target of 1.0 and a frame of 0.02 s, the wait ends once time reaches
                // 0.9998.
                return t.time + kFrameShare * t.deltaTime >= e.target;
            case WaitKind::RealSeconds:
                return t.unscaledTime + kFrameShare * t.unscaledDeltaTime >= e.target;
            default:
                return false;
        }
    });
}

void RoutineScheduler::RunEndOfFrameWaits() {
    ++endPass_;
    RunPass([this](const RoutineEntry& e) {
        return e.wait == WaitKind::EndOfFrame && e.stamp < endPass_;
    });
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const auto& e) { return e->done; });
}

size_t RoutineScheduler::count() const {
    // Finished entries stay listed until the next compaction, so the list's size could be too
    // high.
    size_t n = 0;
    for (const auto& e : entries_)
        n += e->done ? 0 : 1;
    return n;
}

}  // namespace zx

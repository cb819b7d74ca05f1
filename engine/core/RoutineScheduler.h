#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {

class Component;
class Engine;
class RoutineScheduler;

/// Book-keeping of one started routine.
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Component* host = nullptr;
    Routine::Handle root;
    Routine::Handle current;  // the innermost routine, the one that waits
    WaitKind wait = WaitKind::None;
    double target = 0.0;  // time the wait ends (seconds kinds)
    uint64_t stamp = 0;   // frame, step or end-of-frame pass at the wait
    std::string name;     // for named delayed calls
    bool survivesDeactivation = false;
    bool running = false;
    bool stopped = false;
    bool done = false;
    bool failed = false;

    /// Records the wait of the innermost routine.
    void SetWait(Routine::Handle h, WaitKind kind, float value);
};

/// Runs the timed routines of one engine in the frame's phases.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    /// Starts a routine on a host, running it up to its first wait.
    std::weak_ptr<RoutineEntry> Start(Component& host, Routine routine, std::string name = {},
                                      bool survivesDeactivation = false);
    /// Ends a routine; one that is running ends at its next suspension.
    void Stop(RoutineEntry& entry);
    /// Ends the routines of a host; with onlyDeactivatable, those tied to activation only.
    void StopHost(Component& host, bool onlyDeactivatable = false);
    /// Ends the named delayed calls of a host (all names when name is empty).
    void StopNamed(Component& host, std::string_view name);
    bool HasNamed(const Component& host, std::string_view name) const;

    void RunFixedStepWaits();
    void RunFrameWaits();
    void RunEndOfFrameWaits();

    /// Ends every routine without running it further (engine shutdown).
    void Clear();
    /// Routines currently alive.
    size_t count() const;

private:
    friend struct RoutineEntry;
    void Resume(RoutineEntry& e);
    void Finish(RoutineEntry& e);
    template <class Ready>
    void RunPass(Ready&& ready);
    void Compact();

    Engine& engine_;
    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    uint64_t fixedPass_ = 0;
    uint64_t endPass_ = 0;
    int passDepth_ = 0;
};

}  // namespace zx

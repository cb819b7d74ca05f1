#pragma once

#include "engine/platform/DateTime.h"

namespace zx {

struct TimeState;

/// How a Clock tells the time.
enum class ClockMode {
    System,  ///< the system's local time
    Set,     ///< stands where a test set it
    Engine,  ///< a start instant plus the real seconds the engine has run since
};

/// The game's wall clock: local now and today. Follows the system by default; tests set it;
/// headless runs follow the engine's real clock from a start instant, so they repeat.
class Clock {
public:
    /// The local date and time now.
    DateTime Now() const;
    /// Midnight of today.
    DateTime Today() const { return Now().Date(); }

    /// Stops the clock at now (tests).
    void Set(DateTime now);
    /// Moves the clock by seconds, in any mode.
    void Advance(double seconds) { offsetSeconds_ += seconds; }
    /// Moves the clock on by seconds after every reading, in any mode (tests of code that
    /// reads the clock twice); 0 stops that.
    void StepEachReading(double seconds) { stepEachReading_ = seconds; }
    /// Tells start plus the real seconds that time has run since this call.
    void FollowEngine(const TimeState& time, DateTime start);
    /// Tells the system's local time again.
    void FollowSystem();
    ClockMode mode() const { return mode_; }

    /// The system's local date and time now.
    static DateTime SystemNow();

private:
    ClockMode mode_ = ClockMode::System;
    DateTime base_;
    mutable double offsetSeconds_ = 0.0;
    double stepEachReading_ = 0.0;
    const TimeState* time_ = nullptr;
    double engineStart_ = 0.0;
};

}  // namespace zx

/*
 * Tells the time from one of three sources picked by mode_, then adds an offset that all modes
 * share. Set, FollowEngine and FollowSystem switch the source and clear that offset, so an Advance
 * meant to last must come after them.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"

namespace zx {

DateTime Clock::SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch());
    // Rounds down, not towards zero, so the microseconds stay in 0 to 999999 before 1970 too:
    // -0.25 s gives second -1 and 750000 microseconds.
    std::time_t seconds = static_cast<std::time_t>(floor<std::chrono::seconds>(sinceEpoch).count());
    int micro = static_cast<int>(sinceEpoch.count() - int64_t{seconds} * 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // A leap second (tm_sec 60) reads as the last second of its minute.
    auto t =
        DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, micro);
    return t ? *t : DateTime::MinValue();
}

DateTime Clock::Now() const {
    DateTime t;
    switch (mode_) {
        case ClockMode::System:
            t = SystemNow();
            break;
        case ClockMode::Set:
            t = base_;
            break;
        case ClockMode::Engine:
            t = base_.AddSeconds(time_ ? time_->unscaledTime - engineStart_ : 0.0);
            break;
    }
    if (offsetSeconds_ != 0.0)
        t = t.AddSeconds(offsetSeconds_);
    // Steps after the reading is taken: with a step of 5, three readings are moved by 0, 5 and 10
    // seconds.
    offsetSeconds_ += stepEachReading_;
    return t;
}

void Clock::Set(DateTime now) {
    mode_ = ClockMode::Set;
    base_ = now;
    offsetSeconds_ = 0.0;
    stepEachReading_ = 0.0;
}

void Clock::FollowEngine(const TimeState& time, DateTime start) {
    mode_ = ClockMode::Engine;
    // Only the address is kept, so time must outlive its use by this clock.
    time_ = &time;
    engineStart_ = time.unscaledTime;
    base_ = start;
    offsetSeconds_ = 0.0;
}

void Clock::FollowSystem() {
    mode_ = ClockMode::System;
    offsetSeconds_ = 0.0;
}

}  // namespace zx

#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "progression/JobRestriction.h"

namespace Zandrix {

/// The time limit: the job fails when timeframe seconds of game time have passed with the
/// player's car on the road and not wrecked.
class WithinTimeframeJobRestriction final : public JobRestriction {
public:
    static constexpr const char* outlineTemplate = "within {0} Seconds";

    WithinTimeframeJobRestriction() = default;
    explicit WithinTimeframeJobRestriction(int seconds) : timeframe(seconds) {}

    /// "within {0} Seconds" with the limit.
    std::string GetOutline() const override;
    /// Resets the count, writes the seconds left into the HUD and starts the timer as the job
    /// manager's job routine.
    void Start() override;

    /// The limit in seconds.
    int timeframe = 0;
    /// Seconds counted so far; not stored.
    int elapsedTime = 0;

private:
    static zx::Routine Timer(std::weak_ptr<JobRestriction> self);
    void WriteSecondsLeft() const;
};

}  // namespace Zandrix

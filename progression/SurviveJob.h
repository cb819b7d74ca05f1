#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "progression/Job.h"

namespace Zandrix {

/// Stay on the road, unwrecked, for a number of seconds of game time.
class SurviveJob final : public Job {
public:
    static constexpr const char* outlineTemplate = "Survive for {0} seconds";

    SurviveJob() = default;
    SurviveJob(int jobReward, int seconds) : Job(jobReward), timeToSurvive(seconds) {}

    std::string GetOutline() const override;
    /// The common start, the count reset (not in a police car), the HUD, then its timer on the
    /// job manager in place of an earlier one.
    void Start() override;
    /// The common failure, then every routine of the job manager stops.
    void Fail() override;

    /// Seconds to survive.
    int timeToSurvive = 0;
    /// Seconds counted so far; not stored.
    int elapsedTime = 0;

private:
    static zx::Routine Timer(std::weak_ptr<Job> self);
    zx::RoutineHandle timer;
};

}  // namespace Zandrix

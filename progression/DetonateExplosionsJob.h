#pragma once

#include "progression/Job.h"

namespace Zandrix {

/// Set off a number of bomb blasts in one run.
class DetonateExplosionsJob final : public Job {
public:
    static constexpr const char* outlineTemplate = "Generate {0} explosions";

    DetonateExplosionsJob() = default;
    DetonateExplosionsJob(int jobReward, int count)
        : Job(jobReward), numberOfExplosionsToDetonate(count) {}

    std::string GetOutline() const override;
    /// The common start, the count reset (not in a police car), then the HUD.
    void Start() override;
    /// Counts one blast; past the target it logs "Trying to increment explosion count past
    /// maximum"; reaching the target completes the job.
    void IncrementDetonatedExplosions();

    /// Blasts needed.
    int numberOfExplosionsToDetonate = 0;
    /// Blasts so far in this job; not stored.
    int numberOfDetonatedExplosions = 0;
};

}  // namespace Zandrix

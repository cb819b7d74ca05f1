#pragma once

#include "progression/Job.h"

namespace Zandrix {

/// Set off a number of bomb blasts in one run.
class DetonateExplosionsJob final : public Job {
public:
    DetonateExplosionsJob() = default;
    DetonateExplosionsJob(int jobReward, int count)
        : Job(jobReward), numberOfExplosionsToDetonate(count) {}

    /// The common start, then the count starts again.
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

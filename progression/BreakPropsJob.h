#pragma once

#include "progression/Job.h"
#include "progression/PropType.h"

namespace Zandrix {

/// Break a number of props of one kind in one run.
class BreakPropsJob final : public Job {
public:
    BreakPropsJob() = default;
    BreakPropsJob(int jobReward, int count, Zandrix::PropType type)
        : Job(jobReward), numberOfPropsToBreak(count), propType(type) {}

    /// Game clock (scaled seconds) of the last prop break that passed its prop's cooldown; 0 at
    /// process start. Only the props read and write it.
    static float& LastTimePropBroke();

    /// The common start, then the count starts again.
    void Start() override;
    /// The kind of prop that counts.
    Zandrix::PropType GetPropType() const { return propType; }
    /// Counts one broken prop of the job's kind; past the target it logs "Trying to increment
    /// broken prop count past maximum"; reaching the target completes the job.
    void IncrementBrokenPropJob(Zandrix::PropType type, bool brokenByBomb);

    /// Props needed.
    int numberOfPropsToBreak = 0;
    /// The kind that counts.
    Zandrix::PropType propType = Zandrix::PropType::SomethingElse;
    /// Props broken so far in this job; not stored.
    int numberOfBrokenProps = 0;
};

}  // namespace Zandrix

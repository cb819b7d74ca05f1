#pragma once

#include "progression/Job.h"
#include "progression/PropType.h"

namespace Zandrix {

/// Break a number of props of one kind in one run.
class BreakPropsJob final : public Job {
public:
    static constexpr const char* outlineTemplate = "Destroy {0} {1}";
    /// Seconds of game clock between two police barriers that count.
    static constexpr float RoadblockBreakCooldown = 5.0f;

    BreakPropsJob() = default;
    BreakPropsJob(int jobReward, int count, Zandrix::PropType type)
        : Job(jobReward), numberOfPropsToBreak(count), propType(type) {}

    /// Game clock (scaled seconds) of the last prop break that passed its prop's cooldown; 0 at
    /// process start. Only the props read and write it.
    static float& LastTimePropBroke();

    std::string GetOutline() const override;
    /// The common start, the count reset (not in a police car), the HUD, then the roadblock
    /// cooldown starts from now.
    void Start() override;
    /// The kind of prop that counts.
    Zandrix::PropType GetPropType() const { return propType; }
    /// Counts one broken prop of the job's kind (under "with bombs" a blasted one only; a
    /// police barrier only 5 s after the last that counted); past the target it logs "Trying
    /// to increment broken prop count past maximum"; reaching the target completes the job.
    void IncrementBrokenPropJob(Zandrix::PropType type, bool brokenByBomb);

    /// Props needed.
    int numberOfPropsToBreak = 0;
    /// The kind that counts.
    Zandrix::PropType propType = Zandrix::PropType::SomethingElse;
    /// Props broken so far in this job; not stored.
    int numberOfBrokenProps = 0;
    /// Game clock of the last police barrier that counted (or of the start); not stored.
    float timeLastBrokeRoadblock = 0.0f;
};

}  // namespace Zandrix

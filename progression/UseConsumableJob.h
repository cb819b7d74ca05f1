#pragma once

#include "progression/Job.h"

namespace Zandrix {

/// What a using job counts.
enum class ConsumableType : int { Bombs = 0 };

/// Use a consumable (fire bombs) a number of times in one run.
class UseConsumableJob final : public Job {
public:
    static constexpr const char* outlineTemplate = "Use {0} {1}";

    UseConsumableJob() = default;
    UseConsumableJob(int jobReward, int count, ConsumableType type)
        : Job(jobReward), usagesNeededToCompleteJob(count), consumableType(type) {}

    /// "Use {0} {1}", its last character removed for a target of 1 (one Bomb).
    std::string GetOutline() const override;
    /// The common start, the count reset (not in a police car), then the HUD.
    void Start() override;
    ConsumableType GetConsumableType() const { return consumableType; }
    /// Counts one use; past the target it logs "Trying to increment consumable usages count
    /// past maximum"; reaching the target completes the job.
    void IncrementUsages();

    /// Uses needed.
    int usagesNeededToCompleteJob = 0;
    /// What is used.
    ConsumableType consumableType = ConsumableType::Bombs;
    /// Uses so far in this job; not stored.
    int usagesSoFar = 0;
};

}  // namespace Zandrix

#pragma once

#include "progression/Job.h"

namespace Zandrix {

/// What a collecting job counts.
enum class ItemType : int { Coins = 0, Briefcase = 1 };

/// Collect a number of coins or briefcases in one run.
class CollectItemJob final : public Job {
public:
    static constexpr const char* outlineTemplate = "Collect {0} {1}";

    CollectItemJob() = default;
    CollectItemJob(int jobReward, int count, ItemType type)
        : Job(jobReward), countNeededToCompleteJob(count), itemType(type) {}

    std::string GetOutline() const override;
    /// The common start; a briefcase job starts the briefcase spawner's loop; the count reset
    /// (not in a police car), then the HUD.
    void Start() override;
    ItemType GetItemType() const { return itemType; }
    /// Adds value to the count (a count already above the target stays); completes the job
    /// once the target is reached.
    void IncrementCount(int value);

    /// Items needed.
    int countNeededToCompleteJob = 0;
    /// What is collected.
    ItemType itemType = ItemType::Coins;
    /// Items collected so far in this job; not stored.
    int countSoFar = 0;
};

}  // namespace Zandrix

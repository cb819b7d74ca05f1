/*
 * Counts collected items towards a target and completes the job when it is reached. Start prepares
 * the count and the HUD; IncrementCount then moves both on.
 */
#include "progression/CollectItemJob.h"

#include "engine/core/Format.h"
#include "frame/GameManager.h"
#include "progression/JobNouns.h"
#include "progression/JobUIOverview.h"
#include "road/pickups/BriefcaseSpawner.h"

namespace Zandrix {
namespace {

std::string ItemName(ItemType type) {
    return std::string(zx::EnumToName(JobNouns::ItemTypeNames(), type));
}

}  // namespace

std::string CollectItemJob::GetOutline() const {
    return Job::GetOutline() +
           zx::Format(outlineTemplate, countNeededToCompleteJob, ItemName(itemType));
}

void CollectItemJob::Start() {
    Job::Start();
    if (itemType == ItemType::Briefcase)
        if (BriefcaseSpawner* spawner = GameManager::Instance().BriefcaseSpawner())
            spawner->StartSpawning();
    // A run carried on in a police car keeps its count, and the HUD below shows it.
    if (!IsPoliceContinuation())
        countSoFar = 0;
    ShowProgress(countSoFar, countNeededToCompleteJob, ItemName(itemType));
}

void CollectItemJob::IncrementCount(int value) {
    if (countSoFar <= countNeededToCompleteJob) {
        // One pickup may pass the target: 8 of 10 plus 5 shows "13/10" and completes the job.
        countSoFar += value;
        JobUIOverview::SetCounter(std::to_string(countSoFar) + "/" +
                                  std::to_string(countNeededToCompleteJob));
    }
    if (countSoFar >= countNeededToCompleteJob)
        Complete();
}

}  // namespace Zandrix

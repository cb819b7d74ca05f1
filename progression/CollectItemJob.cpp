#include "progression/CollectItemJob.h"

#include "frame/GameManager.h"
#include "road/pickups/BriefcaseSpawner.h"

namespace Zandrix {

void CollectItemJob::Start() {
    Job::Start();
    countSoFar = 0;
    if (itemType == ItemType::Briefcase)
        if (BriefcaseSpawner* spawner = GameManager::Instance().BriefcaseSpawner())
            spawner->StartSpawning();
}

void CollectItemJob::IncrementCount(int value) {
    if (countSoFar <= countNeededToCompleteJob)
        countSoFar += value;
    if (countSoFar >= countNeededToCompleteJob)
        Complete();
}

}  // namespace Zandrix

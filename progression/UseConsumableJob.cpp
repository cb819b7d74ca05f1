#include "progression/UseConsumableJob.h"

#include "engine/core/Log.h"

namespace Zandrix {

void UseConsumableJob::Start() {
    Job::Start();
    usagesSoFar = 0;
}

void UseConsumableJob::IncrementUsages() {
    ++usagesSoFar;
    if (usagesNeededToCompleteJob < usagesSoFar)
        zx::Log::Warning("Trying to increment consumable usages count past maximum");
    if (usagesSoFar == usagesNeededToCompleteJob)
        Complete();
}

}  // namespace Zandrix

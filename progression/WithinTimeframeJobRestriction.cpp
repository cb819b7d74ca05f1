/*
 * Runs a job's time limit: Start resets the count and hands Timer to the job manager, and Timer
 * counts the seconds until it fails the job.
 */
#include "progression/WithinTimeframeJobRestriction.h"

#include "engine/core/Format.h"
#include "progression/JobManager.h"
#include "progression/JobUIOverview.h"

namespace Zandrix {

std::string WithinTimeframeJobRestriction::GetOutline() const {
    return zx::Format(outlineTemplate, timeframe);
}

void WithinTimeframeJobRestriction::WriteSecondsLeft() const {
    JobUIOverview::SetRestrictionDescription(zx::Format(outlineTemplate, timeframe - elapsedTime));
}

void WithinTimeframeJobRestriction::Start() {
    elapsedTime = 0;
    JobUIOverview::Show();
    WriteSecondsLeft();
    if (JobManager* manager = JobManager::RegisteredInstance())
        manager->StartJobCoroutine(Timer(weak_from_this()));
}

// Holds only a weak pointer, and each locked one is released before the next wait, so the routine
// does not keep the restriction alive and ends once it is gone.
zx::Routine WithinTimeframeJobRestriction::Timer(std::weak_ptr<JobRestriction> self) {
    while (true) {
        {
            auto limit = std::static_pointer_cast<WithinTimeframeJobRestriction>(self.lock());
            if (!limit)
                co_return;
            // With a timeframe of 3 the HUD goes 3, 2, 1, 0 and a job still ongoing fails right
            // after the 0; a timeframe of 0 fails before the first wait.
            if (limit->elapsedTime >= limit->timeframe) {
                JobManager* manager = JobManager::RegisteredInstance();
                if (manager && manager->IsJobOngoing())
                    manager->FailJob();
                co_return;
            }
        }
        co_await zx::WaitSeconds{1.0f};
        auto limit = std::static_pointer_cast<WithinTimeframeJobRestriction>(self.lock());
        if (!limit)
            co_return;
        if (JobManager::IsPlayerCarDriving()) {
            ++limit->elapsedTime;
            limit->WriteSecondsLeft();
        }
    }
}

}  // namespace Zandrix

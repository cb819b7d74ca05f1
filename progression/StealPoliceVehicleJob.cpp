/*
 * Puts the goal on the HUD after the common start, with a word in place of a count. Failing also
 * stops the routines on the registered job manager, if there is one.
 */
#include "progression/StealPoliceVehicleJob.h"

#include "progression/JobManager.h"
#include "progression/JobUIOverview.h"

namespace Zandrix {

void StealPoliceVehicleJob::Start() {
    Job::Start();
    JobUIOverview::Show();
    JobUIOverview::SetCounter("Steal");
    JobUIOverview::SetJobTypeDescription("a police vehicle");
}

void StealPoliceVehicleJob::Fail() {
    Job::Fail();
    if (JobManager* manager = JobManager::RegisteredInstance())
        manager->StopAllRoutines();
}

}  // namespace Zandrix

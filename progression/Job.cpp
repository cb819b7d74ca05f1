#include "progression/Job.h"

#include "engine/core/Log.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"

namespace Zandrix {

void Job::Start() {
    JobState = Zandrix::JobState::Ongoing;
    if (Restriction)
        Restriction->Start();
    if (Condition)
        Condition->Start();
}

void Job::Complete() {
    if (!IsOngoing()) {
        zx::Log::Warning("Job was already finished");
    } else {
        Preferences::SetMoveOntoNextJobPending(true);
        Preferences::SetNumberOfConsecutiveFailedJobs(0);
        JobState = Zandrix::JobState::Succeeded;
    }
    if (JobManager* manager = JobManager::RegisteredInstance())
        manager->StopJobCoroutine();
}

void Job::Fail() {
    if (!IsOngoing()) {
        zx::Log::Warning("Job was already finished");
    } else {
        Preferences::SetNumberOfConsecutiveFailedJobs(
            Preferences::GetNumberOfConsecutiveFailedJobs() + 1);
        JobState = Zandrix::JobState::Failed;
    }
    if (JobManager* manager = JobManager::RegisteredInstance())
        manager->StopJobCoroutine();
}

}  // namespace Zandrix

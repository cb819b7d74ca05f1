/*
 * Counts seconds of driving and completes the job at the target. Start launches Timer as a routine
 * on the job manager, and the routine holds the job only weakly, so it ends by itself once the job
 * is gone.
 */
#include "progression/SurviveJob.h"

#include "engine/core/Format.h"
#include "progression/JobManager.h"
#include "progression/JobUIOverview.h"

namespace Zandrix {

std::string SurviveJob::GetOutline() const {
    return Job::GetOutline() + zx::Format(outlineTemplate, timeToSurvive);
}

void SurviveJob::Start() {
    Job::Start();
    // A continuation in a police car keeps the seconds already counted.
    if (!IsPoliceContinuation())
        elapsedTime = 0;
    ShowProgress(elapsedTime, timeToSurvive, "Seconds");
    // Without this a restarted job would have two timers and count double.
    timer.Stop();
    if (JobManager* manager = JobManager::RegisteredInstance())
        timer = manager->StartRoutine(Timer(weak_from_this()));
}

void SurviveJob::Fail() {
    Job::Fail();
    if (JobManager* manager = JobManager::RegisteredInstance())
        manager->StopAllRoutines();
}

zx::Routine SurviveJob::Timer(std::weak_ptr<Job> self) {
    while (true) {
        {
            // The inner block releases this strong pointer before the wait, so a sleeping timer
            // does not keep the job alive.
            std::shared_ptr<SurviveJob> job = std::static_pointer_cast<SurviveJob>(self.lock());
            if (!job)
                co_return;
            // Tested before each wait: a target of 0 completes at once, and a target of 30
            // completes right after "30/30" is shown.
            if (job->elapsedTime >= job->timeToSurvive) {
                job->Complete();
                co_return;
            }
        }
        co_await zx::WaitSeconds{1.0f};
        std::shared_ptr<SurviveJob> job = std::static_pointer_cast<SurviveJob>(self.lock());
        if (!job)
            co_return;
        // The second counts only if the car is driving at the moment the wait ends.
        if (JobManager::IsPlayerCarDriving()) {
            ++job->elapsedTime;
            JobUIOverview::SetCounter(std::to_string(job->elapsedTime) + "/" +
                                      std::to_string(job->timeToSurvive));
        }
    }
}

}  // namespace Zandrix

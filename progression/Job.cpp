#include "progression/Job.h"

#include "engine/core/Log.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"
#include "road/player/VehicleController.h"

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
        // The cutscene belongs to the driving scene: no car, no cutscene.
        if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::AutoSkipJobs) &&
            VehicleController::Instance())
            GameManager::Instance().MakeInvencibleWaitAndShowCutscene();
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
        // A wrecked car, or one already driving off, ends its run its own way.
        const VehicleController* car = VehicleController::Instance();
        if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::AutoSkipJobs) && car &&
            !car->isCarWrecked && !car->IsPlayingCoroutine())
            GameManager::Instance().MakeInvencibleWaitAndShowCutscene();
    }
    if (JobManager* manager = JobManager::RegisteredInstance())
        manager->StopJobCoroutine();
}

}  // namespace Zandrix

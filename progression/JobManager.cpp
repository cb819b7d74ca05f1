#include "progression/JobManager.h"

#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "road/Environment.h"

namespace Zandrix {

int JobManager::JobID() const {
    const int id = Preferences::GetJobID();
    if (id == 0)
        Preferences::SetJobID(0);
    return id;
}

bool JobManager::AreJobsActive() const {
    return activeJob && !FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::Arcade);
}

void JobManager::FailJob() {
    if (activeJob)
        activeJob->Fail();
}

TimeOfDayProfile JobManager::GetJobTimeOfDayProfile() const {
    return activeJob ? activeJob->TimeOfDayProfile : TimeOfDayProfile::Random;
}

void JobManager::ShowJobDetails() {
    // The briefing itself belongs to the driving screen; the time of day follows the job.
    if (Environment* environment = Environment::Instance())
        environment->SetTimeOfDay();
}

void JobManager::StartJobCoroutine(zx::Routine routine) {
    jobCoroutine.Stop();
    jobCoroutine = StartRoutine(std::move(routine));
}

}  // namespace Zandrix

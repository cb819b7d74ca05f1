/*
 * Runs a coroutine that places briefcases on the road while the active job asks for them.
 * StartSpawning sets the flag and starts the loop, and the loop either polls the flag or waits,
 * checks the job and calls SpawnBriefcase. Once the job check fails the loop is over, and setting
 * the flag again does not revive it: only StartSpawning does.
 */
#include "road/pickups/BriefcaseSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progression/CollectItemJob.h"
#include "progression/JobManager.h"
#include "road/LaneSpawn.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {

namespace {

bool IsBriefcaseJobActive() {
    const JobManager* jobs = JobManager::RegisteredInstance();
    if (!jobs)
        jobs = zx::Engine::Current().FindFirstOfType<JobManager>();
    if (!jobs || !jobs->AreJobsActive() || !jobs->IsJobType<CollectItemJob>())
        return false;
    // The cast relies on the IsJobType check above, so the two must stay in this order.
    return static_cast<const CollectItemJob*>(jobs->GetActiveJob())->GetItemType() ==
           ItemType::Briefcase;
}

}  // namespace

void BriefcaseSpawner::StartSpawning() {
    spawning = true;
    // Ends the earlier loop first; otherwise a second call would leave two loops spawning side by
    // side.
    StopAllRoutines();
    StartRoutine(RepeatedlyWaitAndSpawnBriefcase());
}

zx::Routine BriefcaseSpawner::RepeatedlyWaitAndSpawnBriefcase() {
    for (;;) {
        if (!spawning) {
            co_await zx::WaitSeconds{checkStateTimestep};
            continue;
        }
        co_await zx::WaitSeconds{zx::Random::Range(MinimumSpawnDelay, MaximumSpawnDelay)};
        // Not asked again after the wait: a stop that came meanwhile still lets this one spawn.
        if (!IsBriefcaseJobActive())
            co_return;
        SpawnBriefcase();
    }
}

// A spawn that fails only logs, and the loop goes on to its next wait.
void BriefcaseSpawner::SpawnBriefcase() {
    const CarSpawner* director = CarSpawner::Instance();
    const LaneSpawn* lane = director ? director->GetRandomEmptyLaneSpawnAhead() : nullptr;
    if (!lane) {
        zx::Log::Error("Failed to find lane for briefcase");
        return;
    }
    if (Items.empty()) {
        zx::Log::Error("BriefcaseSpawner has no briefcase template");
        return;
    }
    // The upper bound is excluded: three templates give index 0, 1 or 2. An empty list has no
    // valid index, hence the check before.
    const std::string& item =
        Items[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(Items.size())))];
    const zx::Vec3 at = transform().position();
    gameObject().engine().Instantiate(item, {lane->position().x, at.y, at.z}, 0.0f);
}

}  // namespace Zandrix

#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// The briefcase spawner of the driving scene: while the active story job collects briefcases
/// it waits a random delay and places one on a free lane ahead, again and again. Stopping and
/// resuming switch between spawning and polling. Its height is the spawn height.
class BriefcaseSpawner : public zx::Component {
public:
    /// Briefcase templates; one is drawn per spawn.
    std::vector<std::string> Items;
    /// Range of the wait before each spawn, in seconds of game time.
    float MinimumSpawnDelay = 4.0f;
    float MaximumSpawnDelay = 8.0f;
    /// Spawning wanted.
    bool spawning = false;
    /// Polling interval while not spawning, in seconds of game time.
    float checkStateTimestep = 0.1f;

    /// Spawning wanted, and a fresh spawn loop replaces any running one (the collect-item job
    /// of briefcases calls it when it starts).
    void StartSpawning();
    /// The loop polls instead of spawning; a wait already begun still ends in a spawn.
    void StopSpawning() { spawning = false; }
    void ResumeSpawning() { spawning = true; }

    /// While spawning: a wait of MinimumSpawnDelay to MaximumSpawnDelay seconds, then, while a
    /// briefcase job is active, a briefcase on a free lane ahead ("Failed to find lane for
    /// briefcase" when none is free); otherwise polls every checkStateTimestep. Ends once, after
    /// a wait, the job manager no longer holds a briefcase job (a finished one it still holds
    /// keeps the loop going).
    zx::Routine RepeatedlyWaitAndSpawnBriefcase();

private:
    void SpawnBriefcase();
};

}  // namespace Zandrix

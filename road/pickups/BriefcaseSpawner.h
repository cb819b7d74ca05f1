#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zandrix {

/// The briefcase spawner of the driving scene: spawns briefcases while a briefcase job runs.
/// Stopping and resuming switch between spawning and waiting.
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

    /// Spawning wanted from now on (the collect-item job of briefcases calls it).
    void StartSpawning() { spawning = true; }
    void StopSpawning() { spawning = false; }
    void ResumeSpawning() { spawning = true; }
};

}  // namespace Zandrix

#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zandrix {

/// The bomb spawner of the driving scene: spawns bombs on a free lane ahead at intervals of
/// whole seconds while `start` is set and it is not stopped. Stopping also clears every bomb.
class bombsSpawner : public zx::Component {
public:
    /// Bomb templates; the first one is spawned.
    std::vector<std::string> bombs;
    /// Spawning runs only once this is set (the driving screen and the tutorial set it).
    bool start = false;
    /// The interval is a whole number of seconds from minTimeToSpawnBomb to
    /// maxTimeToSpawnBomb - 1.
    int minTimeToSpawnBomb = 20;
    int maxTimeToSpawnBomb = 30;
    /// Seconds of game time to the next spawn.
    float timer = 0.0f;
    /// Bombs per spawn.
    int numberOfBombs = 1;
    /// Spacing of the bombs of one spawn, upward, in world units.
    float verticalDistance = 0.5f;
    /// Stopped (the car was wrecked).
    bool gameover = false;

    /// Stops spawning and destroys every object tagged "Bomb".
    void Stop();
    /// Spawns again.
    void Resume() { gameover = false; }
    /// A new timer drawn from the current interval.
    void updateTimeToSpawn();

    void OnStart() override;
};

}  // namespace Zandrix

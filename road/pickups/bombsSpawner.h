#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zandrix {

/// The bomb spawner of the driving scene: spawns bombs on a free lane ahead at intervals of
/// whole seconds while `start` is set, it is not stopped and the car's bombs are below their
/// cap. Stopping also clears every bomb. The tutorial's bus events change the interval. Its
/// height is the spawn height.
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
    /// Seconds of game time to the next spawn; keeps running below 0 while stopped or at the
    /// cap, so a bomb comes on the first frame after either ends.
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

    /// Draws the first timer and listens to the tutorial's events.
    void OnStart() override;
    /// Counts the timer down and spawns when it has run out; with no free lane it logs an
    /// error and tries again the next frame.
    void OnFrame() override;

private:
    void SetInterval(int min, int max);
    bool IsAtCap() const;
};

}  // namespace Zandrix

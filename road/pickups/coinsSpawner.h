#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zandrix {

/// The coin spawner of the driving scene: spawns coins on a free lane ahead while `start` is
/// set and it is not stopped. Stopping also clears every coin from the road.
class coinsSpawner : public zx::Component {
public:
    /// Seconds of game time to the first spawn.
    static constexpr float TIME_TO_SPAWN = 1.0f;

    /// Coin templates; the first one is spawned.
    std::vector<std::string> coins;
    /// Spawning runs only once this is set (the driving screen sets it with SpawnCoins).
    bool start = false;
    /// Seconds of game time to the next spawn.
    float timer = TIME_TO_SPAWN;
    /// Coins per spawn.
    int numberOfCoins = 1;
    /// Spacing of the coins of one spawn, upward, in world units.
    float verticalDistance = 0.8f;
    /// Stopped (the car was wrecked).
    bool gameover = false;

    /// Stops spawning and destroys every object tagged "Coin".
    void Stop();
    /// Spawns again.
    void Resume() { gameover = false; }

    void OnStart() override;
};

}  // namespace Zandrix

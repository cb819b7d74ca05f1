#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zandrix {

/// The coin spawner of the driving scene: spawns coins on a free lane ahead while `start` is
/// set and it is not stopped, the first 1 s after start and then every 6 to 9 whole seconds of
/// game time. Stopping also clears every coin from the road. Its height is the spawn height.
class coinsSpawner : public zx::Component {
public:
    /// Seconds of game time to the first spawn.
    static constexpr float TIME_TO_SPAWN = 1.0f;
    /// Whole seconds between spawns: from 6 up to 9.
    static constexpr int kMinInterval = 6;
    static constexpr int kMaxInterval = 9;

    /// Coin templates; the first one is spawned.
    std::vector<std::string> coins;
    /// Spawning runs only once this is set (the driving screen sets it with SpawnCoins).
    bool start = false;
    /// Seconds of game time to the next spawn; keeps running below 0 while stopped, so the
    /// first frame after Resume spawns.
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
    /// Counts the timer down and spawns when it has run out; no free lane: none this time.
    void OnFrame() override;
};

}  // namespace Zandrix

/*
 * Counts a timer down and places coins on a free lane ahead when it runs out. OnStart clears the
 * start flag, so it has to be set afterwards. Stop blocks spawning but lets the timer run on.
 */
#include "road/pickups/coinsSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "road/LaneSpawn.h"
#include "road/pickups/PickupShared.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {

void coinsSpawner::OnStart() {
    start = false;
    timer = TIME_TO_SPAWN;
    numberOfCoins = 1;
    verticalDistance = 0.8f;
    gameover = false;
}

void coinsSpawner::OnFrame() {
    if (!start)
        return;
    timer -= zx::Time::deltaTime();
    if (timer > 0.0f || gameover)
        return;
    // The upper bound is excluded, so the + 1 makes 9 possible. Drawn before the lane is looked
    // up: with no free lane or no template this turn is lost and the next try comes a whole
    // interval later.
    timer = static_cast<float>(zx::Random::Range(kMinInterval, kMaxInterval + 1));
    const CarSpawner* director = CarSpawner::Instance();
    const LaneSpawn* lane =
        director ? director->GetRandomEmptyLaneSpawn(director->LaneSpawnsAhead) : nullptr;
    if (!lane)
        return;
    if (coins.empty()) {
        zx::Log::Error("coinsSpawner has no coin template");
        return;
    }
    pickup::SpawnColumn(*this, coins.front(), lane->position().x, numberOfCoins, verticalDistance);
}

void coinsSpawner::Stop() {
    gameover = true;
    zx::Engine& engine = gameObject().engine();
    for (zx::GameObject* coin : engine.FindAllWithTag("Coin"))
        engine.Destroy(*coin);
}

}  // namespace Zandrix

#include "road/pickups/coinsSpawner.h"

#include "engine/core/Engine.h"

namespace Zandrix {

void coinsSpawner::OnStart() {
    start = false;
    timer = TIME_TO_SPAWN;
    numberOfCoins = 1;
    verticalDistance = 0.8f;
    gameover = false;
}

void coinsSpawner::Stop() {
    gameover = true;
    zx::Engine& engine = gameObject().engine();
    for (zx::GameObject* coin : engine.FindAllWithTag("Coin"))
        engine.Destroy(*coin);
}

}  // namespace Zandrix

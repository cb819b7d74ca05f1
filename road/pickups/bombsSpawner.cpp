#include "road/pickups/bombsSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace Zandrix {

void bombsSpawner::OnStart() {
    start = false;
    numberOfBombs = 1;
    verticalDistance = 0.5f;
    gameover = false;
    updateTimeToSpawn();
}

void bombsSpawner::updateTimeToSpawn() {
    timer = static_cast<float>(zx::Random::Range(minTimeToSpawnBomb, maxTimeToSpawnBomb));
}

void bombsSpawner::Stop() {
    gameover = true;
    zx::Engine& engine = gameObject().engine();
    for (zx::GameObject* bomb : engine.FindAllWithTag("Bomb"))
        engine.Destroy(*bomb);
}

}  // namespace Zandrix

/*
 * Counts a timer down and places bombs on a free lane ahead when it runs out. OnStart resets the
 * state and subscribes to the tutorial events, which only swap the interval bounds. OnFrame passes
 * its checks in order, then spawns through the shared column helper and draws the next timer.
 */
#include "road/pickups/bombsSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "frame/Bus.h"
#include "road/LaneSpawn.h"
#include "road/pickups/PickupShared.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/IBombsCounter.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {

void bombsSpawner::OnStart() {
    // Whoever sets start must do so after this runs, or it is cleared again.
    start = false;
    numberOfBombs = 1;
    verticalDistance = 0.5f;
    gameover = false;
    updateTimeToSpawn();
    Bus& bus = Bus::Instance();
    bus.TutorialFinsished.Add(*this, [this] { SetInterval(20, 30); });
    bus.SetTutorialBomb.Add(*this, [this] { SetInterval(1, 3); });
    bus.SetTutorialBombPart2.Add(*this, [this] { SetInterval(7, 10); });
}

// Leaves the running timer alone; the new bounds count from the next draw. SetInterval(1, 3) then
// yields 1 or 2 seconds.
void bombsSpawner::SetInterval(int min, int max) {
    minTimeToSpawnBomb = min;
    maxTimeToSpawnBomb = max;
}

void bombsSpawner::updateTimeToSpawn() {
    timer = static_cast<float>(zx::Random::Range(minTimeToSpawnBomb, maxTimeToSpawnBomb));
}

bool bombsSpawner::IsAtCap() const {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    const IBombsCounter* counter = screen ? screen->BombsCounter() : nullptr;
    // Without a screen or counter there is no cap.
    return counter && counter->HasReachedCap();
}

void bombsSpawner::OnFrame() {
    if (!start)
        return;
    timer -= zx::Time::deltaTime();
    if (timer > 0.0f || gameover || IsAtCap())
        return;
    const CarSpawner* director = CarSpawner::Instance();
    const LaneSpawn* lane = director ? director->GetRandomEmptyLaneSpawnAhead() : nullptr;
    if (!lane) {
        zx::Log::Error("Failing BombsSpawner Update - probably due to tutorial wreck");
        return;
    }
    if (bombs.empty()) {
        zx::Log::Error("bombsSpawner has no bomb template");
    } else {
        pickup::SpawnColumn(*this, bombs.front(), lane->position().x, numberOfBombs,
                            verticalDistance);
    }
    // Reached with a missing template too, so that error comes once per interval, whereas a
    // missing lane returns earlier and leaves the timer expired.
    updateTimeToSpawn();
}

void bombsSpawner::Stop() {
    gameover = true;
    zx::Engine& engine = gameObject().engine();
    for (zx::GameObject* bomb : engine.FindAllWithTag("Bomb"))
        engine.Destroy(*bomb);
}

}  // namespace Zandrix

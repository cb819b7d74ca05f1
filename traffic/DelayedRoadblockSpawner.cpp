/*
 * Adds up game time each frame and hands its position to OnSpawn once; trigger stays before that
 * shift the object off train crossings, so the place reported is the shifted one.
 */
#include "traffic/DelayedRoadblockSpawner.h"

#include "engine/core/Time.h"
#include "traffic/PoliceRoadblockTrigger.h"

namespace Zandrix {

void DelayedRoadblockSpawner::OnFrame() {
    liveTime += zx::Time::deltaTime();
    if (hasSpawned || liveTime <= LiveTimeToleranceForRelocation)
        return;
    // Set before the callback, so that OnSpawn already finds hasSpawned true.
    hasSpawned = true;
    if (OnSpawn)
        OnSpawn(transform().position());
}

void DelayedRoadblockSpawner::OnTriggerEnter(zx::BoxShape& other) {
    PoliceRoadblockTrigger::DestroyExplodingProp(other);
}

void DelayedRoadblockSpawner::OnTriggerStay(zx::BoxShape& other) {
    if (!hasSpawned && PoliceRoadblockTrigger::IsTrainCrossingCollider(other))
        PoliceRoadblockTrigger::MoveUp(gameObject());
}

}  // namespace Zandrix

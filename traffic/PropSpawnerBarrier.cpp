/*
 * Builds a roadblock barrier and hangs it on the road's last chunk.
 */
#include "engine/core/Engine.h"
#include "frame/GameManager.h"
#include "road/Road.h"
#include "road/RoadChunk.h"
#include "traffic/HeatLevel.h"
#include "traffic/PropLibrary.h"
#include "traffic/PropSpawner.h"

namespace Zandrix {

zx::GameObject* PropSpawner::InstantiateBarrier(const BarrierEntity& barrierEntity,
                                                zx::Vec3 position) {
    if (!PropLibrary)
        return nullptr;
    // Throws for an unknown tier, before anything has been created.
    const std::string& name = PropLibrary->GetBarrierPrefab(barrierEntity.BarrierTier);
    const Zandrix::Road* road = GameManager::Instance().Road();
    RoadChunk* chunk = road ? road->GetLastChunk() : nullptr;
    // Checked ahead of Instantiate, so a missing chunk leaves no unparented barrier behind.
    if (name.empty() || !chunk)
        return nullptr;
    zx::GameObject* barrier = gameObject().engine().Instantiate(name, position, 0.0f);
    if (!barrier)
        return nullptr;
    // On the newest chunk it rides the road, a little toward the camera.
    barrier->transform().SetParent(&chunk->transform(), true);
    // Read after parenting, because the values are relative to the chunk; only z is replaced.
    zx::Vec3 local = barrier->transform().localPosition();
    local.z = -0.2f;
    barrier->transform().SetLocalPosition(local);
    return barrier;
}

}  // namespace Zandrix

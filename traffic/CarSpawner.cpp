#include "traffic/CarSpawner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/Bus.h"
#include "frame/Extensions.h"
#include "road/LaneSpawn.h"

namespace Zandrix {

void CarSpawner::OnCreate() {
    StaticInstance<CarSpawner>() = this;
}

void CarSpawner::OnStart() {
    Bus& bus = Bus::Instance();
    bus.ChasingStarted.Add(*this, [this] { isChaseOngoing = true; });
    bus.ChasingStop.Add(
        *this, [this] { Extensions::WaitAndDo(*this, 3.0f, [this] { isChaseOngoing = false; }); });
}

LaneSpawn* CarSpawner::GetLaneByHorizontalCoordinate(float x) const {
    LaneSpawn* nearest = nullptr;
    float best = 0.0f;
    for (const auto& point : LaneSpawnsAhead) {
        LaneSpawn* p = point.Get();
        if (!p)
            continue;
        const float d = std::fabs(p->position().x - x);
        if (!nearest || d < best) {
            nearest = p;
            best = d;
        }
    }
    return nearest;
}

LaneSpawn* CarSpawner::GetRandomEmptyLaneSpawn(
    const std::vector<zx::Ref<LaneSpawn>>& laneSpawns) const {
    std::vector<LaneSpawn*> free;
    for (const auto& point : laneSpawns) {
        LaneSpawn* p = point.Get();
        if (p && (!p->CanSpawn || p->CanSpawn->canSpawnCar))
            free.push_back(p);
    }
    if (free.empty()) {
        if (laneSpawns.empty())
            zx::Log::Error("You don't have lane spawns you dummy");
        zx::Log::Warning("Couldn't find an empty lane");
        return nullptr;
    }
    return free[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(free.size())))];
}

zx::Routine CarSpawner::RepeatedlySpawnJobVehicle() {
    // The job vehicles come with the traffic catalogue; until then nothing is spawned.
    co_return;
}

}  // namespace Zandrix

/*
 * Turns the run's heat level index into the level in force and spawns the police that level asks
 * for. Initialize picks the level and empties activeVehicles; the roadblock, chaser and stopper
 * code then reads the level and appends its cars to that list, which IsWaveCleared later inspects.
 * A roadblock takes two steps: a trigger object is placed ahead on the road, and its OnSpawn
 * callback builds the rows at the point it is given. Chasers and stoppers come from routines that
 * pause between cars. Until Initialize has set a level, the rows and both routines place nothing.
 */
#include "traffic/HeatLevelManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Services.h"
#include "frame/GameManager.h"
#include "road/Road.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/HeatLevelUIIndicator.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "traffic/CarSpawner.h"
#include "traffic/DelayedRoadblockSpawner.h"
#include "traffic/PoliceVehicleLibrary.h"
#include "traffic/PropSpawner.h"
#include "traffic/RoadBlock.h"
#include "traffic/RodeBlockMomvent.h"

namespace Zandrix {
namespace {

// The layer of what the road's contacts sort by; the roadblock trigger sits on it.
constexpr int kCollisionLayer = 8;

// Seconds of pause after a chaser or stopper, drawn anew for each one so that the cars of a wave
// do not arrive in step.
float RandomWave() {
    return zx::Random::Range(1.0f, 3.0f);
}

}  // namespace

// Needs a non-null HeatLevelLibrary; of the callers here, OnStart tests for that before it starts
// the load.
void HeatLevelManager::Initialize() {
    // Drops only the tracking. Nothing here destroys the cars already on the road, but they no
    // longer count in IsWaveCleared.
    activeVehicles = {};
    const HeatLevelList& levels = HeatLevelLibrary->HeatLevels;
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    // With three levels, index 2 takes the last entry directly, while 3, 4 or -1 reach the same
    // entry through the error branch.
    if (heatLevelIndex >= 0 && static_cast<size_t>(heatLevelIndex) < levels.size()) {
        activeHeatLevel_ = levels[static_cast<size_t>(heatLevelIndex)];
    } else {
        zx::Log::Error("NIE when heat levels are over");
        activeHeatLevel_ = levels.empty() ? nullptr : levels.back();
    }
    if (!activeHeatLevel_)
        zx::Log::Error("ActiveHeatLevel is REEEEEEEEEEEE");
}

void HeatLevelManager::IncrementHeatLevel() {
    ++heatLevelIndex;
    Initialize();
}

void HeatLevelManager::GoBackToFirstHeatLevel() {
    heatLevelIndex = 0;
    Initialize();
}

void HeatLevelManager::OnStart() {
    zx::Services::Current().analytics().ErrorEvent(zx::AnalyticsSeverity::Info,
                                                   "@HeatLevelManager's Start");
    if (!HeatLevelLibrary) {
        zx::Log::Error("HeatLevelManager has no heat-level library");
        return;
    }
    // The load can finish long after this call, so the callback holds a Ref, which reads as empty
    // once the manager is destroyed, and not a bare this.
    zx::Ref<HeatLevelManager> self = this;
    // A saved or built-in copy does not run this callback; such a list takes effect at the next
    // call of Initialize.
    HeatLevelLibrary->LoadRemoteSerialization([self] {
        if (self)
            self->Initialize();
    });
}

}  // namespace Zandrix

namespace Zandrix {

void HeatLevelManager::ShowHeatLevel() {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    const UIApproachingIndicatorOverseer* signs =
        screen ? screen->ApproachingIndicatorOverseer.Get() : nullptr;
    if (signs && signs->HeatLevelIndicator)
        signs->HeatLevelIndicator->Show(heatLevelIndex);
}

void HeatLevelManager::SpawnRoadBlock(std::shared_ptr<PoliceVehicleLibrary> policeLibrary,
                                      std::shared_ptr<PropLibrary> /*propsLibrary*/) {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (screen && screen->isPrePregame)
        return;
    if (!policeLibrary) {
        zx::Log::Error("Non-existent police vehicle library");
        return;
    }
    DelayedRoadblockSpawner* spawner = SpawnDelayedSpawner();
    if (!spawner)
        return;
    zx::Ref<HeatLevelManager> self = this;
    // The callback holds its own share of the police library, keeping it alive until the trigger
    // fires, however long the road takes to get there.
    spawner->OnSpawn = [self, policeLibrary](zx::Vec3 p) {
        if (self)
            self->BuildRoadBlockRows(*policeLibrary, p);
    };
}

DelayedRoadblockSpawner* HeatLevelManager::SpawnDelayedSpawner() {
    Zandrix::Road* road = GameManager::Instance().Road();
    if (!road) {
        zx::Log::Error("No road to put the roadblock on");
        return nullptr;
    }
    zx::GameObject& o = gameObject().engine().CreateObject("Police Road Block Delayed Spawner");
    auto& box = o.AddComponent<zx::BoxShape>();
    box.SetSize({12.0f, 5.0f});
    box.SetTrigger(true);
    // Kinematic: it rides the road, yet meets the crossings and exploding props.
    o.AddComponent<zx::RigidBody>().SetKinematic(true);
    auto& spawner = o.AddComponent<DelayedRoadblockSpawner>();
    // The road object stands still under its scrolling chunks: the spawner scrolls itself, and
    // goes with the traffic when the road is cleared.
    o.AddComponent<RodeBlockMomvent>();
    o.AddComponent<RoadBlock>();
    o.tag = "RodeBlock";
    // Distance grows with speed to leave the player time to react. At speed 3 the trigger stands
    // 30 units ahead; at 0.5 the floor of 2 applies and it stands at 20, so a slow or halted road
    // does not put it on top of the player.
    const float speed = std::max(road->SpeedAsPercentOfScreenHeight, kRoadblockLeastSpeed);
    o.transform().SetPosition({0.0f, kRoadblockDistancePerSpeed * speed, 0.0f});
    o.transform().SetParent(&road->transform(), true);
    o.layer = kCollisionLayer;
    return &spawner;
}

void HeatLevelManager::BuildRoadBlockRows(const PoliceVehicleLibrary& policeLibrary, zx::Vec3 p) {
    // A share of its own keeps this level alive and unchanged for the whole build, even if
    // Initialize replaces activeHeatLevel_.
    const std::shared_ptr<HeatLevel> level = activeHeatLevel_;
    if (!level)
        return;
    zx::Engine& engine = gameObject().engine();
    PropSpawner* props = PropSpawner::ExistingInstance();
    for (size_t n = 0; n < level->RoadBlockRows.size(); ++n) {
        // Each row starts with all three slots free again.
        std::vector<zx::Vec3> slots = {
            {0.0f, 0.0f, 0.0f}, {kSlotSpacing, 0.0f, 0.0f}, {-kSlotSpacing, 0.0f, 0.0f}};
        const zx::Vec3 row = p + zx::Vec3(0.0f, static_cast<float>(n), 0.0f);
        for (const auto& entity : level->RoadBlockRows[n].RoadblockEntities) {
            if (slots.empty()) {
                zx::Log::Warning(
                    "A roadblock row has more than three entries; the rest place "
                    "nothing");
                break;
            }
            // Drawing an index and then erasing that slot keeps two entries from sharing a place:
            // the draw runs over 3, then 2, then 1 slots. The position is copied before the erase,
            // which shifts the later slots down.
            const size_t k =
                static_cast<size_t>(zx::Random::Range(0, static_cast<int>(slots.size())));
            const zx::Vec3 at = row + slots[k];
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(k));
            if (const auto* police = dynamic_cast<const PoliceEntity*>(entity.get())) {
                const std::string name = policeLibrary.GetRoadblockPrefab(*police);
                const float turn = zx::Random::value() < 0.5f ? 90.0f : -90.0f;
                // An empty template name counts as a failed spawn. The slot is already used up by
                // then, so the row keeps a gap there and the next entry goes elsewhere.
                zx::GameObject* car = name.empty() ? nullptr : engine.Instantiate(name, at, turn);
                if (car)
                    activeVehicles.emplace_back(car);
                else
                    zx::Log::Error(
                        zx::Format("Couldn't spawn vehicle as part of wave {0}", heatLevelIndex));
            } else if (const auto* barrier = dynamic_cast<const BarrierEntity*>(entity.get())) {
                if (!props || !props->InstantiateBarrier(*barrier, at))
                    zx::Log::Warning("Failed to spawn barrier");
            }
        }
    }
}

void HeatLevelManager::SpawnChasers(std::shared_ptr<PoliceVehicleLibrary> policeLibrary) {
    // The draw gives 0, 1 or 2, matching Rear, Left and Right. It comes before the routine starts
    // because the first chaser takes its side from this field.
    chaserType = static_cast<ChaserType>(zx::Random::Range(0, 3));
    StartRoutine(ChaserRoutine(std::move(policeLibrary)));
}

// The library is taken by value so that the routine's frame owns a share of it across the waits; a
// reference could dangle after the first pause.
zx::Routine HeatLevelManager::ChaserRoutine(std::shared_ptr<PoliceVehicleLibrary> policeLibrary) {
    // The wave keeps the level it began with: a rise in heat level during the pauses does not
    // change the remaining tiers.
    const std::shared_ptr<HeatLevel> level = activeHeatLevel_;
    if (!level || !policeLibrary)
        co_return;
    for (PoliceTier tier : level->ChaseComposition.ChaserTiers) {
        // Looked up again for each car, since the driving scene can go away during the wait before
        // it.
        CarSpawner* director = CarSpawner::Instance();
        if (!director)
            co_return;
        zx::GameObject* chaser =
            director->SpawnChaser(policeLibrary->GetChaserPrefab(tier), chaserType);
        // The side just used is recorded before the next one is drawn, otherwise the draw could
        // return it again while others are still unused.
        chasersSpawned.push_back(chaserType);
        chaserType = GetNextChaserType(chasersSpawned);
        activeVehicles.emplace_back(chaser);
        co_await zx::WaitSeconds{RandomWave()};
    }
}

HeatLevelManager::ChaserType HeatLevelManager::GetNextChaserType(
    const std::vector<ChaserType>& spawnedTypes) {
    // With Rear and Left already used, only Right remains and is returned. With all three used,
    // the list is refilled, which also keeps the draw from indexing an empty vector.
    std::vector<ChaserType> left = {ChaserType::Rear, ChaserType::Left, ChaserType::Right};
    std::erase_if(left, [&](ChaserType side) {
        return std::find(spawnedTypes.begin(), spawnedTypes.end(), side) != spawnedTypes.end();
    });
    if (left.empty())
        left = {ChaserType::Rear, ChaserType::Left, ChaserType::Right};
    return left[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(left.size())))];
}

void HeatLevelManager::SpawnStoppers(std::shared_ptr<PoliceVehicleLibrary> policeLibrary) {
    StartRoutine(StopperRoutine(std::move(policeLibrary)));
}

// Works like ChaserRoutine, with the level and library held across the waits, but stoppers have no
// side to choose.
zx::Routine HeatLevelManager::StopperRoutine(std::shared_ptr<PoliceVehicleLibrary> policeLibrary) {
    const std::shared_ptr<HeatLevel> level = activeHeatLevel_;
    if (!level || !policeLibrary)
        co_return;
    for (PoliceTier tier : level->ChaseComposition.StopperTiers) {
        CarSpawner* director = CarSpawner::Instance();
        if (!director)
            co_return;
        activeVehicles.emplace_back(director->SpawnStopper(policeLibrary->GetStopperPrefab(tier)));
        co_await zx::WaitSeconds{RandomWave()};
    }
}

// Judges only the cars spawned so far; those a running routine has yet to add are not counted.
// With two tracked cars, one destroyed and one alive, the wave is not cleared.
bool HeatLevelManager::IsWaveCleared() {
    const bool cleared = std::all_of(activeVehicles.begin(), activeVehicles.end(),
                                     [](const zx::Ref<zx::GameObject>& v) { return !v; });
    zx::Log::Info(cleared ? "Wave is cleared" : "Wave is NOT cleared");
    return cleared;
}

}  // namespace Zandrix

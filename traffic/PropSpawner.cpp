/*
 * Decides what stands along the road as chunks are appended. SpawnUniqueProp steps two shared
 * countdowns: one that runs out tries a set piece, the other a bridge, and each is rolled again
 * whether or not anything was placed. An ongoing prop-breaking job overrides the set-piece bounds
 * and kind through JobAsksForSetPieces. SpawnProp works apart from the countdowns, dressing a
 * single spawn point with a natural prop. Initialize has to run before the first step, since both
 * counters begin at 0, which counts as due.
 */
#include "traffic/PropSpawner.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Preferences.h"
#include "frame/ProcessStatics.h"
#include "progression/BreakPropsJob.h"
#include "progression/JobManager.h"
#include "road/LaneBankSpawner.h"
#include "road/Road.h"
#include "road/RoadChunk.h"
#include "road/RoadServices.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "traffic/CarSpawner.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/Prop.h"
#include "traffic/PropLibrary.h"
#include "traffic/PropSpawn.h"

namespace Zandrix {
namespace {

// Kept in ProcessStatics rather than in the spawner, so the static accessors reach the same two
// counters without an instance.
struct Countdowns {
    int compositeProp = 0;
    int bridge = 0;
};

// The kind is a CompositePropKind value; min and max replace the editor's set-piece bounds.
struct JobBounds {
    int kind;
    float min;
    float max;
};

// The set pieces an ongoing prop-breaking job asks for, while the car is whole.
std::optional<JobBounds> JobAsksForSetPieces() {
    if (road::IsPlayerCarWrecked())
        return std::nullopt;
    const JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs || !jobs->IsJobOngoing() || !jobs->IsJobType<BreakPropsJob>())
        return std::nullopt;
    // The IsJobType test above is what allows this cast. PropType here is the namespace's own
    // enum, not PropSpawner::PropType with its Thin and Wide, because this is a free function.
    switch (static_cast<const BreakPropsJob*>(jobs->GetActiveJob())->GetPropType()) {
        case PropType::ChickenCoop:
            return JobBounds{PropSpawner::ChickenCoop, 1.0f, 2.0f};
        case PropType::GasStation:
            return JobBounds{PropSpawner::GasStation, 2.0f, 2.0f};
        case PropType::TrainCrossing:
            return JobBounds{PropSpawner::TrainCrossing, 2.0f, 4.0f};
        default:
            return std::nullopt;
    }
}

// The member pointer selects which sign to fetch; the result is null without a driving screen or
// its overseer, so callers test it.
UIApproachingIndicator* Sign(
    zx::Ref<UIApproachingIndicator> UIApproachingIndicatorOverseer::*which) {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    const UIApproachingIndicatorOverseer* signs =
        screen ? screen->ApproachingIndicatorOverseer.Get() : nullptr;
    return signs ? (signs->*which).Get() : nullptr;
}

// Without a car spawner the traffic counts as Normal, which does not hold set pieces back.
CarSpawner::TrafficMode Traffic() {
    const CarSpawner* cars = CarSpawner::Instance();
    return cars ? cars->mode : CarSpawner::TrafficMode::Normal;
}

}  // namespace

int& PropSpawner::ChunksUntilNextCompositeProp() {
    return ProcessStatics::Get<Countdowns>().compositeProp;
}

int& PropSpawner::ChunksUntilNextBridge() {
    return ProcessStatics::Get<Countdowns>().bridge;
}

// The cast drops the fraction: bounds of 6 and 12 give 6 to 11, with 12 possible only if the draw
// hits the upper bound itself. Equal bounds, as for a gas station job, give that number.
int PropSpawner::Roll(float min, float max) {
    return static_cast<int>(zx::Random::Range(min, max));
}

// The job is asked again at each call, but a countdown already running keeps its length; new
// bounds count from the next roll.
float PropSpawner::minChunksBeforeSpawningCompositeProp() const {
    const auto job = JobAsksForSetPieces();
    return job ? job->min : MinChunksBeforeSpawningCompositeProp;
}

float PropSpawner::maxChunksBeforeSpawningCompositeProp() const {
    const auto job = JobAsksForSetPieces();
    return job ? job->max : MaxChunksBeforeSpawningCompositeProp;
}

// Read when a set piece is due, so a job begun during the countdown still decides the kind.
int PropSpawner::complexPropType() const {
    const auto job = JobAsksForSetPieces();
    return job ? job->kind : zx::Random::Range(1, 6);
}

bool PropSpawner::PoliceBlocadeAhead() const {
    const UIApproachingIndicator* sign =
        Sign(&UIApproachingIndicatorOverseer::PoliceBlockadeIndicator);
    return sign && sign->IsShowing();
}

bool PropSpawner::PoliceVehiclesInViewport() const {
    PoliceRodeBlock* block = gameObject().engine().FindFirstOfType<PoliceRodeBlock>();
    if (!block)
        return false;
    zx::Log::Error("Roadblock found here: " + block->gameObject().name);
    return true;
}

// Only the set-piece roll depends on a job; the bridge roll takes the editor's bounds as they are.
void PropSpawner::Initialize() {
    ChunksUntilNextCompositeProp() =
        Roll(minChunksBeforeSpawningCompositeProp(), maxChunksBeforeSpawningCompositeProp());
    ChunksUntilNextBridge() = Roll(MinChunksBeforeSpawningBridge, MaxChunksBeforeSpawningBridge);
}

void PropSpawner::SpawnUniqueProp() {
    if (!Preferences::IsTutorialFinished())
        return;
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (screen && screen->isPrePregame)
        return;
    // A reference, so the changes below land in the shared counter. A roll of 6 made here drops to
    // 5 in the same call, and the next set piece falls due six calls later.
    int& composite = ChunksUntilNextCompositeProp();
    if (composite <= 0) {
        SpawnCompositeProp();
        composite =
            Roll(minChunksBeforeSpawningCompositeProp(), maxChunksBeforeSpawningCompositeProp());
    }
    --composite;
    // Handled after the set-piece step because the test below reads the counter already lowered: 2
    // on entry is 1 here.
    int& bridge = ChunksUntilNextBridge();
    if (bridge <= 0) {
        // A bridge comes one appended chunk before the next set-piece try.
        if (composite == 1)
            SpawnBridge();
        // Rolled again even when no bridge was placed, so a bridge due at the wrong moment is
        // dropped, not postponed.
        bridge = Roll(MinChunksBeforeSpawningBridge, MaxChunksBeforeSpawningBridge);
    }
    --bridge;
}

bool PropSpawner::Has(std::string Zandrix::PropLibrary::*setPiece) const {
    // A library without that set piece skips it, leaving what another one queued.
    return PropLibrary && !((*PropLibrary).*setPiece).empty();
}

// Tries one kind and gives up quietly when its conditions fail; the caller rolls the countdown
// anyway, so no other kind is tried in its place.
void PropSpawner::SpawnCompositeProp() {
    Road* road = road::CurrentRoad();
    LaneBankSpawner* banks = LaneBankSpawner::Instance();
    const bool heavy = Traffic() == CarSpawner::TrafficMode::Heavy;
    const bool bankOngoing = banks && banks->AreLaneBanksOngoing();
    const bool bankEnabled = banks && banks->AreLaneBanksEnabled();
    switch (complexPropType()) {
        case TrainCrossing: {
            if (heavy)
                return;
            PoliceVehiclesInViewport();
            if (PoliceBlocadeAhead() || (road && road->IsRoadBlockWithinViewport()))
                return;
            if (UIApproachingIndicator* sign =
                    Sign(&UIApproachingIndicatorOverseer::TrainSignIndicator))
                sign->Show();
            if (road && Has(&PropLibrary::TrainCrossing))
                road->InstantiateBigThingFromPrefab(PropLibrary->TrainCrossing, 0.2f);
            return;
        }
        case GasStation:
            // bankOngoing is true only when banks is non-null, so the pointer needs no test of its
            // own.
            if (!heavy && bankOngoing && Has(&PropLibrary::GasStation))
                banks->SpawnSpecialLaneChunk(PropLibrary->GasStation);
            return;
        case Diner:
            // Nothing is built here: the template name is left in the road's specialChunk,
            // replacing any name already there.
            if (bankEnabled && road && Has(&PropLibrary::DinerChunkRoadChunk))
                road->specialChunk = PropLibrary->DinerChunkRoadChunk;
            return;
        case Shed:
            if (bankEnabled && road && Has(&PropLibrary::ShedRoadChunk))
                road->specialChunk = PropLibrary->ShedRoadChunk;
            return;
        case ChickenCoop:
            if (!heavy && bankOngoing && Has(&PropLibrary::ChickenCoop))
                banks->SpawnSpecialLaneChunk(PropLibrary->ChickenCoop);
            return;
        default:
            return;
    }
}

void PropSpawner::SpawnBridge() {
    Road* road = road::CurrentRoad();
    if (!road || !PropLibrary)
        return;
    if (PropLibrary->Bridges.empty()) {
        zx::Log::Error("The prop library has no bridges to place");
        return;
    }
    // One draw serves twice, as the placing argument and as the source of the scale below.
    const float d = zx::Random::Range(7.0f, 8.2f);
    const int index = zx::Random::Range(0, static_cast<int>(PropLibrary->Bridges.size()));
    zx::GameObject* bridge = road->InstantiateBigThingFromPrefab(PropLibrary->Bridges[index], d);
    if (!bridge)
        return;
    zx::Transform& t = bridge->transform();
    t.SetRotation(zx::Random::Range(-2.0f, 2.0f));
    // The scale grows with d: 7.0 gives about 1.23 and 8.2 about 1.27.
    const float scale = 1.0f + d / 9.0f * 0.3f;
    t.SetLocalScale({scale, scale, scale});
    // The same offset goes to x, y and z, so the bridge shifts along a diagonal, by at most 1 on
    // each axis.
    const float r = zx::Random::Range(-1.0f, 1.0f);
    const zx::Vec3 at = t.position();
    t.SetPosition({at.x + r, at.y + r, at.z + r});
    if (RoadChunk* chunk = road->GetLastChunk())
        t.SetParent(&chunk->transform(), true);
}

zx::GameObject* PropSpawner::SpawnProp(PropSpawn& selectedSpawn, zx::Transform& parent,
                                       PropType type) {
    if (!PropLibrary) {
        zx::Log::Error("The prop spawner has no prop library");
        return nullptr;
    }
    const bool isRight = selectedSpawn.side == PropSpawn::Side::Right;
    // Passing false for canBeDangerous keeps immovable props out of this draw.
    const std::string name = PropLibrary->GetNaturalProp(isRight, type, false);
    if (name.empty())
        return nullptr;
    zx::GameObject* made = gameObject().engine().Instantiate(name, &parent);
    if (!made)
        return nullptr;
    const zx::Vec3 at = selectedSpawn.transform().position();
    // The template's own z is kept, so its depth does not depend on the spawn point.
    made->transform().SetPosition({at.x, at.y, made->transform().position().z});
    made->tag = selectedSpawn.gameObject().tag;
    const Prop* prop = made->GetComponent<Prop>();
    const bool sideOnly = prop && (prop->LeftSideOnlyProp || prop->RightSideOnlyProp);
    // The colliders follow the picture: both mirror, or neither does.
    if (isRight && !sideOnly) {
        // Toggled rather than set, so a picture whose template is already flipped turns back. A
        // collider centre at x 0.3 moves to -0.3 to match.
        if (auto* renderer = made->GetComponent<zx::SpriteRenderer>())
            renderer->flipX = !renderer->flipX;
        for (zx::BoxShape* box : made->GetComponentsInChildren<zx::BoxShape>(true)) {
            const zx::Vec2 c = box->centre();
            box->SetCentre({-c.x, c.y});
        }
    }
    // Tested only now because the flag sits on the instantiated Prop; an object without a Prop
    // component is also removed during the tutorial.
    if (!(prop && prop->IsSpawnedDuringTutorial) && !Preferences::IsTutorialFinished()) {
        zx::Destroy(*made);
        return nullptr;
    }
    return made;
}

}  // namespace Zandrix

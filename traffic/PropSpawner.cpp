#include "traffic/PropSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Preferences.h"
#include "frame/ProcessStatics.h"
#include "screen/DrivingSceneCanvasController.h"
#include "traffic/Prop.h"
#include "traffic/PropLibrary.h"
#include "traffic/PropSpawn.h"

namespace Zandrix {
namespace {

struct Countdowns {
    int compositeProp = 0;
    int bridge = 0;
};

}  // namespace

int& PropSpawner::ChunksUntilNextCompositeProp() {
    return ProcessStatics::Get<Countdowns>().compositeProp;
}

int& PropSpawner::ChunksUntilNextBridge() {
    return ProcessStatics::Get<Countdowns>().bridge;
}

int PropSpawner::Roll(float min, float max) {
    return static_cast<int>(zx::Random::Range(min, max));
}

void PropSpawner::Initialize() {
    ChunksUntilNextCompositeProp() =
        Roll(MinChunksBeforeSpawningCompositeProp, MaxChunksBeforeSpawningCompositeProp);
    ChunksUntilNextBridge() = Roll(MinChunksBeforeSpawningBridge, MaxChunksBeforeSpawningBridge);
}

void PropSpawner::SpawnUniqueProp() {
    if (!Preferences::IsTutorialFinished())
        return;
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (screen && screen->isPrePregame)
        return;
    // The set pieces themselves come with the road's set-piece templates; until then a run out
    // countdown only rolls again.
    int& composite = ChunksUntilNextCompositeProp();
    if (composite <= 0)
        composite =
            Roll(MinChunksBeforeSpawningCompositeProp, MaxChunksBeforeSpawningCompositeProp);
    else
        --composite;
    int& bridge = ChunksUntilNextBridge();
    if (bridge <= 0)
        bridge = Roll(MinChunksBeforeSpawningBridge, MaxChunksBeforeSpawningBridge);
    else
        --bridge;
}

zx::GameObject* PropSpawner::SpawnProp(PropSpawn& selectedSpawn, zx::Transform& parent,
                                       PropType type) {
    if (!PropLibrary) {
        zx::Log::Error("The prop spawner has no prop library");
        return nullptr;
    }
    const bool isRight = selectedSpawn.side == PropSpawn::Side::Right;
    const std::string name = PropLibrary->GetNaturalProp(isRight, type, false);
    if (name.empty())
        return nullptr;
    zx::GameObject* made = gameObject().engine().Instantiate(name, &parent);
    if (!made)
        return nullptr;
    const zx::Vec3 at = selectedSpawn.transform().position();
    made->transform().SetPosition({at.x, at.y, made->transform().position().z});
    made->tag = selectedSpawn.gameObject().tag;
    const Prop* prop = made->GetComponent<Prop>();
    const bool sideOnly = prop && (prop->LeftSideOnlyProp || prop->RightSideOnlyProp);
    // The colliders follow the picture: both mirror, or neither does.
    if (isRight && !sideOnly) {
        if (auto* renderer = made->GetComponent<zx::SpriteRenderer>())
            renderer->flipX = !renderer->flipX;
        for (zx::BoxShape* box : made->GetComponentsInChildren<zx::BoxShape>(true)) {
            const zx::Vec2 c = box->centre();
            box->SetCentre({-c.x, c.y});
        }
    }
    if (!(prop && prop->IsSpawnedDuringTutorial) && !Preferences::IsTutorialFinished()) {
        zx::Destroy(*made);
        return nullptr;
    }
    return made;
}

}  // namespace Zandrix

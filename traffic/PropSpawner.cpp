#include "traffic/PropSpawner.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "frame/Preferences.h"
#include "frame/ProcessStatics.h"
#include "screen/DrivingSceneCanvasController.h"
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
    const std::vector<std::string>& pool = type == PropType::Wide ? WideProps : ThinProps;
    if (pool.empty())
        return nullptr;
    const std::string& name =
        pool[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(pool.size())))];
    const zx::Vec3 at = selectedSpawn.transform().position();
    zx::GameObject* prop = gameObject().engine().Instantiate(name, &parent);
    if (!prop)
        return nullptr;
    prop->transform().SetPosition({at.x, at.y, prop->transform().position().z});
    if (selectedSpawn.side == PropSpawn::Side::Right) {
        zx::Vec3 s = prop->transform().localScale();
        s.x = -s.x;
        prop->transform().SetLocalScale(s);
    }
    const bool tutorialProp =
        std::find(TutorialProps.begin(), TutorialProps.end(), name) != TutorialProps.end();
    if (!tutorialProp && !Preferences::IsTutorialFinished()) {
        gameObject().engine().Destroy(*prop);
        return nullptr;
    }
    return prop;
}

}  // namespace Zandrix

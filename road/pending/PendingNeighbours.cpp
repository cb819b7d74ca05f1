// Stand-ins for the neighbouring services that are not built yet. Each function here is to be
// replaced by a call into the real class named in its comment, in road/RoadServices.cpp.

#include "engine/core/GameObject.h"
#include "road/RoadServices.h"

namespace Zandrix::road {

// GameManager::FixedDeltaTime.
float BaseFixedDeltaTime() {
    return 0.02f;
}

// ViewportRelativeSprite::GetScale(): GameManager::WorldScreenHeight / 19.2.
float ViewportScale() {
    return MainCameraScreenHeight() / 19.2f;
}

// Adding a ViewportRelativeSprite, which resizes its object when it starts.
void AddViewportScaling(zx::GameObject& object) {
    const float s = ViewportScale();
    object.transform().SetLocalScale({s, s, 1.0f});
}

// PropSpawner::Initialize().
void PropSpawnerInitialize() {}

// PropSpawner::SpawnUniqueProp().
void PropSpawnerSpawnUniqueProp() {}

// PropSpawner::SpawnProp(point, parent, type).
void PropSpawnerSpawnProp(zx::GameObject& /*point*/, zx::GameObject& /*parent*/, int /*type*/) {}

// The objects carrying a PropSpawn marker at or under holder.
std::vector<zx::GameObject*> CollectPropSpawnPoints(zx::GameObject& /*holder*/) {
    return {};
}

// PropSpawn::side and PropSpawn::type.
bool SetPropSpawnMarker(zx::GameObject& /*point*/, int /*side*/, int /*type*/) {
    return false;
}

// CarSpawner::LaneSpawnsAhead of the CarSpawner on the object or above it.
bool LaneSpawnsAheadRow(const zx::GameObject& /*object*/,
                        std::vector<const zx::GameObject*>& /*row*/) {
    return false;
}

// Whether a PoliceRodeBlock exists in the scene.
bool IsPoliceRoadBlockInScene() {
    return false;
}

// Whether a TrainCrossing sits on the object or an ancestor.
bool IsInTrainCrossing(const zx::GameObject& /*object*/) {
    return false;
}

// Audio::Instance().PlayHeavyRain(), PlayLightRain(), PlayWindSound() and the three stops.
void PlayHeavyRain() {}
void PlayLightRain() {}
void PlayWindSound() {}
void StopWeatherSounds() {}

}  // namespace Zandrix::road

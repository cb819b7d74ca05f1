/*
 * Gives the road and vehicle code plain functions over the game's managers, so callers need not
 * know which singleton holds a value. The functions keep no state of their own: each call looks up
 * its manager again and forwards to it. Lookups that return a pointer (jobs, player car, driving
 * screen, audio, camera) are checked for null and fall back to a neutral result. The game manager
 * and the prop spawner come as references and have no fallback here. Enum values cross this
 * boundary as plain integers and are cast back without a range check.
 */
#include "road/RoadServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "frame/Audio.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/ViewportRelativeSprite.h"
#include "progression/JobManager.h"
#include "road/LaneSpawn.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "traffic/CarSpawner.h"
#include "traffic/ChickenCoop.h"
#include "traffic/GasStation.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/PropSpawn.h"
#include "traffic/PropSpawner.h"
#include "traffic/TrainCrossing.h"

namespace Zandrix::road {

bool HasPreference(std::string_view key) {
    return Preferences::HasKey(key);
}

// What an absent key yields is decided by Preferences; ask HasPreference first when absent and
// empty must be told apart.
std::string GetPreferenceText(std::string_view key) {
    return Preferences::GetString(key);
}

void SetPreferenceText(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
}

int GetPreferenceInt(std::string_view key) {
    return Preferences::GetInt(key);
}

void SetPreferenceInt(std::string_view key, int value) {
    Preferences::SetInt(key, value);
}

void DeleteAllPreferences() {
    Preferences::DeleteAll();
}

bool IsVehicleOwned(std::string_view id) {
    return Preferences::IsVehicle(id);
}

void SetVehicleOwned(std::string_view id, bool owned) {
    Preferences::SetVehicle(id, owned);
}

int GetCoins() {
    return Preferences::GetCoins();
}

void SetCoins(int coins) {
    Preferences::SetCoins(coins);
}

bool HasPendingFreeVehicleOffer() {
    return Preferences::HasPendingFreeVehicleOffer();
}

void SetHasPendingFreeVehicleOffer(bool pending) {
    Preferences::SetHasPendingFreeVehicleOffer(pending);
}

bool IsTutorialFinished() {
    return Preferences::IsTutorialFinished();
}

// The analytics service is looked up at each call, so an event goes to whichever services are
// current at that moment.
void SendDesignEvent(std::string_view name) {
    zx::Services::Current().analytics().DesignEvent(name);
}

// jobId is written in both cases: without a job manager it becomes 0, so the return value is what
// tells "no manager" from a job numbered 0.
bool CurrentJobId(int& jobId) {
    const JobManager* jobs = JobManager::ExistingInstance();
    jobId = jobs ? jobs->JobID() : 0;
    return jobs != nullptr;
}

bool AreJobsActive() {
    const JobManager* jobs = JobManager::ExistingInstance();
    return jobs && jobs->AreJobsActive();
}

// Callers get the number of the TimeOfDayProfile value, for example 5 for Evening. Without a job
// manager the answer is Random, which is 0.
int JobTimeOfDayProfile() {
    const JobManager* jobs = JobManager::ExistingInstance();
    return static_cast<int>(jobs ? jobs->GetJobTimeOfDayProfile() : TimeOfDayProfile::Random);
}

// Without an input system the key counts as not pressed.
bool SpeederKeyDown() {
    auto* input = zx::Engine::Current().FindSystem<zx::Input>();
    return input && input->GetKeyDown(zx::KeyCode::F);
}

Road* CurrentRoad() {
    return GameManager::Instance().Road();
}

// Returns a reference and not a copy, so do not keep it longer than the game manager's settings
// live.
const Tweaks& CurrentTweaks() {
    return GameManager::Instance().Settings.Tweaks;
}

// No player car counts as not wrecked, so false does not prove that a car exists.
bool IsPlayerCarWrecked() {
    const VehicleController* car = VehicleController::Instance();
    return car && car->isCarWrecked;
}

float PlayerModulatedSteering() {
    const VehicleController* car = VehicleController::Instance();
    return car ? car->modulatedSteering : 0.0f;
}

float BaseFixedDeltaTime() {
    return GameManager::FixedDeltaTime();
}

// orthographicSize is half of the visible height, hence the doubling: a size of 5 gives 10 units.
float MainCameraScreenHeight() {
    const zx::Camera* camera = zx::Camera::main();
    return camera ? 2.0f * camera->orthographicSize : 13.97f;
}

float ViewportScale() {
    return ViewportRelativeSprite::GetScale();
}

// Can be called repeatedly on one object: a scaling component already there is reused, but the
// resize runs each time.
void AddViewportScaling(zx::GameObject& object) {
    ViewportRelativeSprite* scaling = object.GetComponent<ViewportRelativeSprite>();
    if (!scaling)
        scaling = &object.AddComponent<ViewportRelativeSprite>();
    // The component resizes only when it starts; the car's bounds are read before that.
    scaling->Resize();
}

void PropSpawnerInitialize() {
    PropSpawner::Instance().Initialize();
}

void PropSpawnerSpawnUniqueProp() {
    PropSpawner::Instance().SpawnUniqueProp();
}

// The type number must match PropSpawner::PropType, as it is cast unchecked. A point without a
// marker is logged by name and nothing is spawned.
void PropSpawnerSpawnProp(zx::GameObject& point, zx::GameObject& parent, int type) {
    PropSpawn* spawn = point.GetComponent<PropSpawn>();
    if (!spawn) {
        zx::Log::Error("No prop spawn marker on " + point.name);
        return;
    }
    PropSpawner::Instance().SpawnProp(*spawn, parent.transform(),
                                      static_cast<PropSpawner::PropType>(type));
}

// Adds one entry per marker, so an object with two markers would be listed twice. The pointers do
// not own the objects and hold only while these exist.
std::vector<zx::GameObject*> CollectPropSpawnPoints(zx::GameObject& holder) {
    std::vector<zx::GameObject*> points;
    for (PropSpawn* spawn : holder.GetComponentsInChildren<PropSpawn>(true))
        points.push_back(&spawn->gameObject());
    return points;
}

// Both numbers are cast straight to the marker's enums, so they must follow their numbering: side
// 1 with type 1 marks a wide prop on the right. Without a marker nothing is written.
bool SetPropSpawnMarker(zx::GameObject& point, int side, int type) {
    PropSpawn* spawn = point.GetComponent<PropSpawn>();
    if (!spawn)
        return false;
    spawn->side = static_cast<PropSpawn::Side>(side);
    spawn->type = static_cast<PropSpawner::PropType>(type);
    return true;
}

// On false the caller's row keeps its old contents, because it is cleared only once a director is
// found.
bool LaneSpawnsAheadRow(const zx::GameObject& object, std::vector<const zx::GameObject*>& row) {
    const CarSpawner* director = object.GetComponentInParent<CarSpawner>();
    if (!director)
        return false;
    row.clear();
    // An empty lane reference is kept as null and not skipped, so index i in row stays index i in
    // LaneSpawnsAhead. Three lanes with an empty middle one give object, null, object.
    for (const zx::Ref<LaneSpawn>& lane : director->LaneSpawnsAhead)
        row.push_back(lane ? &lane->gameObject() : nullptr);
    return true;
}

bool IsPoliceRoadBlockInScene() {
    return zx::Engine::Current().FindFirstOfType<PoliceRodeBlock>() != nullptr;
}

// Does nothing while the driving screen or its sign overseer is absent. The two checks are
// independent, so a chunk carrying both components would show both signs.
void ShowSetPieceSign(const zx::GameObject& chunk) {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    const UIApproachingIndicatorOverseer* signs =
        screen ? screen->ApproachingIndicatorOverseer.Get() : nullptr;
    if (!signs)
        return;
    if (chunk.GetComponent<ChickenCoop>() && signs->ChickenSignIndicator)
        signs->ChickenSignIndicator->Show();
    if (chunk.GetComponent<GasStation>() && signs->GasSignIndicator)
        signs->GasSignIndicator->Show();
}

void ShowSetPieceVariant(zx::GameObject& chunk, bool isLeft) {
    // The two variants get opposite states: with isLeft false the left one goes off and the right
    // one on. Either reference may be empty, and the other is still switched.
    auto pick = [isLeft](const zx::Ref<zx::GameObject>& left,
                         const zx::Ref<zx::GameObject>& right) {
        if (left)
            left->SetActive(isLeft);
        if (right)
            right->SetActive(!isLeft);
    };
    if (const GasStation* station = chunk.GetComponent<GasStation>())
        pick(station->LeftGasStation, station->RightGasStation);
    if (const ChickenCoop* coop = chunk.GetComponent<ChickenCoop>())
        pick(coop->LeftChickenCoop, coop->RightChickenCoop);
}

bool IsInTrainCrossing(const zx::GameObject& object) {
    return object.GetComponentInParent<TrainCrossing>() != nullptr;
}

// Sounds are optional: without an Audio instance the weather calls do nothing.
void PlayHeavyRain() {
    if (Audio* audio = Audio::Instance())
        audio->PlayHeavyRain();
}

void PlayLightRain() {
    if (Audio* audio = Audio::Instance())
        audio->PlayLightRain();
}

void PlayWindSound() {
    if (Audio* audio = Audio::Instance())
        audio->PlayWindSound();
}

// Stops all three sounds without asking which is playing, so callers need not remember what they
// started.
void StopWeatherSounds() {
    if (Audio* audio = Audio::Instance()) {
        audio->StopHeavyRain();
        audio->StopLightRain();
        audio->StopWindSound();
    }
}

}  // namespace Zandrix::road

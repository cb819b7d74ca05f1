#include "road/RoadServices.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"

namespace Zandrix::road {

bool HasPreference(std::string_view key) {
    return Preferences::HasKey(key);
}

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

void SendDesignEvent(std::string_view name) {
    zx::Services::Current().analytics().DesignEvent(name);
}

namespace {

// The job manager when one exists; never makes one.
JobManager* ExistingJobManager() {
    if (JobManager* registered = JobManager::RegisteredInstance())
        return registered;
    return zx::Engine::Current().FindFirstOfType<JobManager>();
}

}  // namespace

bool CurrentJobId(int& jobId) {
    const JobManager* jobs = ExistingJobManager();
    jobId = jobs ? jobs->JobID() : 0;
    return jobs != nullptr;
}

bool AreJobsActive() {
    const JobManager* jobs = ExistingJobManager();
    return jobs && jobs->AreJobsActive();
}

int JobTimeOfDayProfile() {
    const JobManager* jobs = ExistingJobManager();
    return static_cast<int>(jobs ? jobs->GetJobTimeOfDayProfile() : TimeOfDayProfile::Random);
}

bool SpeederKeyDown() {
    auto* input = zx::Engine::Current().FindSystem<zx::Input>();
    return input && input->GetKeyDown(zx::KeyCode::F);
}

Road* CurrentRoad() {
    return zx::Engine::Current().FindFirstOfType<Road>();
}

const Tweaks& CurrentTweaks() {
    return GameManager::Instance().Settings.Tweaks;
}

bool IsPlayerCarWrecked() {
    const VehicleController* car = VehicleController::Instance();
    return car && car->isCarWrecked;
}

float PlayerModulatedSteering() {
    const VehicleController* car = VehicleController::Instance();
    return car ? car->modulatedSteering : 0.0f;
}

float MainCameraScreenHeight() {
    const zx::Camera* camera = zx::Camera::main();
    return camera ? 2.0f * camera->orthographicSize : 13.97f;
}

}  // namespace Zandrix::road

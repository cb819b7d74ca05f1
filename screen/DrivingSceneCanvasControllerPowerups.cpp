// The chosen powerups at the end of the pregame: the spend of their charges and their effects.
#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Time.h"
#include "frame/Audio.h"
#include "frame/Cache.h"
#include "frame/Extensions.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PregamePowerupPanel.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {
namespace {

// Turns the powerups chosen before a run into effects and spends their charges. ApplyPowerups
// merges the panel's picks with the compendium's active entries, charges each one, writes the
// surviving list back to the panel and saves, and only then asks the panel which effects to start.
// The shield effect runs on as a routine that shares IsShieldActive with the rest of the
// controller. A timer that pauses for popups and two helpers for the powerup lists complete it.
template <class T>
bool IsChosen(const PregamePowerupPanel* panel) {
    return panel && panel->IsPowerupTypeActive<T>();
}

}  // namespace

void DrivingSceneCanvasController::ApplyPowerups() {
    const std::shared_ptr<PowerupCompendium> compendium = Cache::Instance().PowerupCompendium();
    std::vector<std::shared_ptr<Powerup>> chosen;
    if (PregamePowerupPanel) {
        // A powerup listed twice under one name is taken once, so it pays a single charge.
        std::set<std::string> names;
        for (const auto& powerup : PregamePowerupPanel->ActivePowerups)
            if (powerup && names.insert(powerup->Name).second)
                chosen.push_back(powerup);
    }
    const int jobID = Preferences::GetJobID();
    // A pick unlocks as soon as the saved job ID reaches its threshold: a JobToUnlock of 5 passes
    // at job 5 and later, not at job 4.
    for (const auto& powerup : chosen)
        if (!powerup->IsUnlocked && powerup->JobToUnlock <= jobID)
            powerup->IsUnlocked = true;
    // Entries that are active in the compendium but absent from the panel join the list, so they
    // pay as well. They are matched by pointer, not by name.
    for (const auto& powerup : *compendium->Powerups)
        if (powerup && powerup->Active &&
            std::find(chosen.begin(), chosen.end(), powerup) == chosen.end())
            chosen.push_back(powerup);
    for (const auto& powerup : chosen) {
        if (powerup->HasInfiniteCharges())
            continue;
        // One at 0 before the spend is switched off; one whose last charge goes now still acts.
        if (powerup->Charges <= 0)
            powerup->Active = false;
        else
            --powerup->Charges;
    }
    // Rebuilt from the compendium after the spend, so a powerup that was just switched off for
    // lack of charges drops out before the IsChosen tests below.
    std::vector<std::shared_ptr<Powerup>> active;
    for (const auto& powerup : *compendium->Powerups)
        if (powerup && powerup->Active)
            active.push_back(powerup);
    if (PregamePowerupPanel)
        PregamePowerupPanel->ActivePowerups = active;
    compendium->SaveToFile();

    const Zandrix::PregamePowerupPanel* panel = PregamePowerupPanel.Get();
    if (Preferences::IsOnBoardingFinished() && CoinDoublerIndicatorImage)
        CoinDoublerIndicatorImage->SetActive(IsChosen<CoinDoublerPowerup>(panel));
    InitializeBombsGauge();
    VehicleController* car = VehicleController::Instance();
    if (car && IsChosen<SuperTiresPowerup>(panel))
        car->ImproveTires();
    if (IsChosen<ShieldDeflectorPowerup>(panel)) {
        if (Audio* audio = Audio::Instance())
            audio->PlayRocketSound();
        IsShieldActive = true;
        // A shield still up from before the respawn would lower this one at its own end.
        ShieldDeflectorCoroutine.Stop();
        ShieldDeflectorCoroutine = StartRoutine(ContinuouslyToggleShield());
    }
}

zx::Routine DrivingSceneCanvasController::ContinuouslyToggleShield() {
    IsShieldActive = true;
    // Held as a reference and checked after each wait, since the car can disappear during the 35
    // seconds this routine lasts.
    zx::Ref<VehicleController> car = VehicleController::Instance();
    if (car) {
        car->SetShieldEffect(true);
        car->SetShield(true);
    }
    if (zx::Ref<Road> road = GameManager::Instance().Road()) {
        road->SetSpeederMode(true, 3.0f);
        // An earlier end timer must be stopped first, or it would switch speeder mode off in the
        // middle of this new stretch.
        SpeederModeEndCoroutine.Stop();
        SpeederModeEndCoroutine = Extensions::WaitAndDo(*this, 31.0f, [road] {
            if (road)
                road->SetSpeederMode(false, 4.0f);
        });
    }
    if (car)
        GameManager::Instance().PlaySpeedParticlesFor(car->transform(), 30.0f);
    co_await zx::WaitRealSeconds{30.0f};
    // The blink begins at 30 seconds as a warning, and the shield itself holds for 5 more. When
    // the blink ends, the tint follows IsShieldActive as it is at that moment: on if the shield
    // still holds, off if it has already dropped.
    if (car)
        car->BlinkShieldEffect(3, [this, car] {
            if (car)
                car->SetShieldEffect(IsShieldActive);
        });
    co_await zx::WaitRealSeconds{5.0f};
    IsShieldActive = false;
    if (car) {
        car->SetShield(false);
        // The tint goes with the shield.
        car->SetShieldEffect(false);
    }
}

zx::Routine DrivingSceneCanvasController::WaitDiscountingPopupTime(float duration,
                                                                   std::function<void()> action) {
    float elapsed = 0.0f;
    // Only frames without a popup count towards the duration. With a duration of 2 and a popup
    // open for 3 seconds, the action runs after about 5 real seconds. A duration of 0 runs it with
    // no wait.
    while (elapsed < duration) {
        if (!CarSpawner::PopusAreShowing())
            elapsed += zx::Time::unscaledDeltaTime();
        co_await zx::EndOfFrame{};
    }
    if (action)
        action();
}

std::vector<std::shared_ptr<Powerup>> DrivingSceneCanvasController::GetLockedPowerups() const {
    std::vector<std::shared_ptr<Powerup>> locked;
    for (const auto& powerup : *Cache::Instance().PowerupCompendium()->Powerups)
        if (powerup && !powerup->IsUnlocked)
            locked.push_back(powerup);
    return locked;
}

// Empties the panel's list only. The Active flags in the compendium stay, so ApplyPowerups would
// still pick those entries up.
void DrivingSceneCanvasController::ResetActivePowerups() {
    if (PregamePowerupPanel)
        PregamePowerupPanel->ActivePowerups = {};
}

}  // namespace Zandrix

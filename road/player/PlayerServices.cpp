/*
 * Gives the player's code one set of free functions for reaching the screen, audio, traffic, jobs
 * and game manager. Each function looks its target up when called and nothing is kept in between.
 * A missing screen, audio manager, car spawner or job manager turns a command into no action and a
 * question into false or -1, except that IsPopupShown then still asks the scene. The game manager
 * itself is used without a check, though the road, shaker and tutorial it returns may be null.
 */
#include "road/player/PlayerServices.h"

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "frame/Audio.h"
#include "frame/GameManager.h"
#include "progression/CollectItemJob.h"
#include "progression/DestroyVehiclesJob.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"
#include "progression/Powerup.h"
#include "progression/Tutorial.h"
#include "progression/UseConsumableJob.h"
#include "progression/WithoutBombsJobRestriction.h"
#include "road/LaneSpawn.h"
#include "road/Road.h"
#include "road/camera/screenShaker.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/GameplayMessages.h"
#include "screen/HPGauge.h"
#include "screen/IBombsCounter.h"
#include "screen/PregamePowerupPanel.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "screen/fireBtn.h"
#include "traffic/CarSpawner.h"
#include "traffic/Prop.h"

namespace Zandrix::player {

namespace {

// Looked up afresh by each function; the result may be null, so every use has to be guarded.
DrivingSceneCanvasController* Screen() {
    return DrivingSceneCanvasController::Instance();
}

// Runs f on the audio manager when there is one.
template <class F>
void WithAudio(F&& f) {
    // Runs f at once, inside this call, so the callers' lambdas get a valid reference and need no
    // null check of their own.
    if (Audio* audio = Audio::Instance())
        f(*audio);
}

}  // namespace

bool IsPausePanelShown() {
    const auto* screen = Screen();
    return screen && screen->PauseGamePanelShown;
}

bool IsPrePregame() {
    const auto* screen = Screen();
    return screen && screen->isPrePregame;
}

bool IsLoadingCoverShown() {
    const auto* screen = Screen();
    // A screen that has no loading panel counts as not covered.
    return screen && screen->LoadingPanel && screen->LoadingPanel->activeInHierarchy();
}

bool IsGameStarted() {
    const auto* screen = Screen();
    return screen && screen->gameStarted;
}

void SetGameStarted(bool started) {
    if (auto* screen = Screen())
        screen->gameStarted = started;
}

void StartDrivingForTheFirstTime() {
    if (auto* screen = Screen())
        screen->StartDrivingForTheFirstTime();
}

void StartDriving() {
    if (auto* screen = Screen())
        screen->StartDriving();
}

// Without a screen the action is dropped and not run, so callers must not rely on it for steps
// that have to happen.
void DeductFuel(std::function<void()> action) {
    if (auto* screen = Screen())
        screen->DeductFuel(std::move(action));
}

void ActivatePauseButton() {
    if (auto* screen = Screen())
        screen->activatePauseBtn();
}

void DeactivatePauseButton() {
    if (auto* screen = Screen())
        screen->deactivatePauseBtn();
}

bool IsPauseButtonActive() {
    const auto* screen = Screen();
    return screen && screen->pauseButton && screen->pauseButton->activeInHierarchy();
}

void DeactivateFireButton() {
    if (auto* screen = Screen())
        screen->deactivateFireBtn();
}

void ActivateFireOrNoAmmoButton(zx::Vec3 screenPosition) {
    // The screen works in two dimensions; the depth of the position is dropped here.
    if (auto* screen = Screen())
        screen->activateFireOrNoAmmoBtn(screenPosition.xy());
}

void ShowFingerIndicator(zx::Vec3 worldPosition) {
    if (auto* screen = Screen())
        screen->showFingerIndicator(worldPosition);
}

// Needs the screen, its fire button holder and the button inside it. If one is missing the
// callback is dropped and not kept for later, so call this once the screen is set up.
void AddFireButtonListener(const zx::Component& owner, std::function<void()> onClick) {
    auto* screen = Screen();
    fireBtn* holder = screen ? screen->FireButton.Get() : nullptr;
    if (holder && holder->btn)
        holder->btn->onClick.AddListener(owner, std::move(onClick));
}

bool IsShieldActive() {
    const auto* screen = Screen();
    return screen && screen->IsShieldActive;
}

void FlashRedOverlay() {
    if (auto* screen = Screen())
        screen->FlashRedOverlay();
}

// Passes on the maximum only; the current value goes through MoveHealthBarTo. Both skip a screen
// that has no gauge.
void ShowHealthBar(int maxHitpoints) {
    auto* screen = Screen();
    if (screen && screen->HPGauge)
        screen->HPGauge->Show(maxHitpoints);
}

void MoveHealthBarTo(int hitpoints) {
    auto* screen = Screen();
    if (screen && screen->HPGauge)
        screen->HPGauge->GoTo(hitpoints);
}

void ResetApproachSigns() {
    auto* screen = Screen();
    if (screen && screen->ApproachingIndicatorOverseer)
        screen->ApproachingIndicatorOverseer->ResetAll();
}

void HideFirstPoliceChaseMessage() {
    auto* screen = Screen();
    if (screen && screen->gameplayMessages)
        screen->gameplayMessages->HideFirstPoliceChaseMessage();
}

void ShowLongTimeWithoutHittingCarsMessage() {
    auto* screen = Screen();
    if (screen && screen->gameplayMessages)
        screen->gameplayMessages->ShowLongTimeWithoutHittingCarsMessage();
}

void HideLongTimeWithoutHittingCarsMessage() {
    auto* screen = Screen();
    if (screen && screen->gameplayMessages)
        screen->gameplayMessages->HideLongTimeWithoutHittingCarsMessage();
}

void WaitAndShowContinueScreen(bool busted) {
    if (auto* screen = Screen())
        screen->WaitAndShowContinueScreen(busted);
}

void FadeAndShowMessageAndComeBackToScene() {
    if (auto* screen = Screen())
        screen->FadeAndShowMessageAndComeBackToScene();
}

void AddScore(float points) {
    if (auto* screen = Screen())
        screen->scoreUpdate(points);
}

void CollectedCoin(int coins) {
    if (auto* screen = Screen())
        screen->collectedCoin(coins);
}

void CollectBomb() {
    if (auto* screen = Screen())
        screen->collectBomb();
}

void ShowCoinsCollected(zx::Vec3 screenPosition, int coins, bool showPlusOneIcon) {
    // Takes a screen position, unlike ShowFingerIndicator, which takes a world position.
    if (auto* screen = Screen())
        screen->IncrementContextualCoinCounter(screenPosition.xy(), coins, showPlusOneIcon);
}

// False can also mean that there is no bomb counter. In that case HasBombs is false too, so the
// one answer cannot be derived from the other.
bool HasReachedBombCap() {
    const auto* screen = Screen();
    const IBombsCounter* counter = screen ? screen->BombsCounter() : nullptr;
    return counter && counter->HasReachedCap();
}

bool HasBombs() {
    const auto* screen = Screen();
    const IBombsCounter* counter = screen ? screen->BombsCounter() : nullptr;
    return counter && counter->HasBombs();
}

void UseBomb() {
    if (auto* screen = Screen())
        screen->useBomb();
}

// Chooses nothing by itself: PlayExplosionAt takes the kind of explosion as a parameter.
bool IsSuperBombActive() {
    const auto* screen = Screen();
    return screen && screen->PregamePowerupPanel &&
           screen->PregamePowerupPanel->IsPowerupTypeActive<SuperBombPowerup>();
}

// A pop-up of the power-up panel settles the answer; otherwise, also without a screen or panel,
// the whole scene is asked.
bool IsPopupShown() {
    const auto* screen = Screen();
    if (screen && screen->PregamePowerupPanel && screen->PregamePowerupPanel->HasActivePopup())
        return true;
    return Popup::AnyInScene();
}

void PlayCarSound() {
    WithAudio([](Audio& a) { a.playCarSound(); });
}

void StopCarSound() {
    WithAudio([](Audio& a) { a.stopCarSound(); });
}

void PlayCrash() {
    WithAudio([](Audio& a) { a.playCrash(); });
}

void PlayWheels() {
    WithAudio([](Audio& a) { a.playWheels(); });
}

void PlayFrontCrashSound() {
    WithAudio([](Audio& a) { a.playFrontCrashSound(); });
}

void PlayTireBlown() {
    WithAudio([](Audio& a) { a.playTireBlown(); });
}

void Vibrate() {
    WithAudio([](Audio& a) { a.Vibrate(); });
}

// The sound depends on an audio manager, the particles do not, so an explosion stays visible
// without sound. The super variant also vibrates, on Android only, and as part of the audio step.
void PlayExplosionAt(zx::Transform& at, bool super) {
    GameManager& manager = GameManager::Instance();
    if (super) {
        WithAudio([](Audio& a) {
            a.PlaySuperbombExplosion();
            if (zx::Services::Current().platform() == zx::PlatformIdentity::Android)
                a.Vibrate();
        });
        manager.PlaySuperbombExplosionParticles(at);
    } else {
        WithAudio([](Audio& a) { a.PlaySimpleExplosionSound(); });
        manager.PlaySimpleExplosionParticles(at);
    }
}

// Sets the spawner's flag and nothing else; routines such as the one from StartJobVehicleSpawning
// are not stopped here.
void SetTrafficSpawning(bool start) {
    if (CarSpawner* spawner = CarSpawner::Instance())
        spawner->start = start;
}

bool IsChaseRunning() {
    const CarSpawner* spawner = CarSpawner::Instance();
    return spawner && spawner->mode == CarSpawner::TrafficMode::Pursuit;
}

// Returns -1 without a spawner, without a lane at x, or when the lane found is not in the row
// ahead. Callers must test for it before using the result as an index.
int TrafficLaneAt(float x) {
    const CarSpawner* spawner = CarSpawner::Instance();
    const LaneSpawn* lane = spawner ? spawner->GetLaneByHorizontalCoordinate(x) : nullptr;
    if (!lane)
        return -1;
    // The lane's index is its place in the director's row ahead.
    const auto& row = spawner->LaneSpawnsAhead;
    // Compares object identity, not position: if the lane found is the third entry, the result is
    // 2.
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i].Get() == lane)
            return static_cast<int>(i);
    return -1;
}

// The routine is started on the spawner, not on the caller. Each call starts another one, so call
// it once per run.
void StartJobVehicleSpawning() {
    const JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs || !jobs->AreJobsActive() || !jobs->IsJobType<DestroyVehiclesJob>())
        return;
    if (CarSpawner* spawner = CarSpawner::Instance())
        spawner->StartRoutine(spawner->RepeatedlySpawnJobVehicle());
}

// Adds one on every call and does not know which briefcase was meant; the caller has to make sure
// that each is counted once.
void CountBriefcaseForJob() {
    JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs || !jobs->AreJobsActive() || !jobs->IsJobType<CollectItemJob>())
        return;
    // Valid only because IsJobType has confirmed the type above.
    auto* job = static_cast<CollectItemJob*>(jobs->GetActiveJob());
    if (job->GetItemType() == ItemType::Briefcase)
        job->IncrementCount(1);
}

// Makes two separate checks: a bomb can break a restriction of the job, and it can count as a use
// of a consumable. The first does not end the function, so the second sees whatever job state
// FailJob leaves.
void CountBombForJob() {
    JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs || !jobs->AreJobsActive())
        return;
    if (jobs->HasRestriction<WithoutBombsJobRestriction>())
        jobs->FailJob();
    if (jobs->IsJobType<UseConsumableJob>()) {
        auto* job = static_cast<UseConsumableJob*>(jobs->GetActiveJob());
        // Jobs for other consumables are left unchanged.
        if (job->consumableType == ConsumableType::Bombs)
            job->IncrementUsages();
    }
}

// An object without a Prop counts as fixed; only a Prop that is not marked immovable counts as
// movable.
bool IsFixedObstacle(const zx::GameObject& object) {
    const Prop* prop = object.GetComponent<Prop>();
    return !prop || prop->IsImmovableProp;
}

void StopWorld() {
    GameManager::Instance().StopMovement();
}

void ShakeScreen(float amount) {
    // The scene may have no shaker; the request is then ignored.
    if (screenShaker* shaker = GameManager::Instance().ScreenShaker())
        shaker->shakeNow(amount);
}

// May be null; the same road that the pick-ups scroll with.
Road* CurrentRoad() {
    return GameManager::Instance().Road();
}

bool IsTutorialVideoPlaying() {
    const Tutorial* tutorial = GameManager::Instance().Tutorial();
    return tutorial && tutorial->tutorialVideo;
}

// Only sets the flag that IsTutorialVideoPlaying reads. Without a tutorial the value is lost, and
// the question keeps answering false.
void SetTutorialVideoPlaying(bool playing) {
    if (Tutorial* tutorial = GameManager::Instance().Tutorial())
        tutorial->tutorialVideo = playing;
}

}  // namespace Zandrix::player

#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace zx {
class Component;
class GameObject;
class Transform;
}  // namespace zx

namespace Zandrix {

class Road;

/// The neighbouring services the player's car calls: the driving screen, the audio manager, the
/// traffic director, the props and the game manager's world. Kept in one place so that the car
/// reads as the game's rules; each is a thin call into the class named in its comment.
namespace player {

// The driving screen (DrivingSceneCanvasController::Instance). Without one: nothing happens and
// the questions read false.
/// PauseGamePanelShown.
bool IsPausePanelShown();
/// isPrePregame.
bool IsPrePregame();
/// LoadingPanel is active.
bool IsLoadingCoverShown();
/// gameStarted, read and written.
bool IsGameStarted();
void SetGameStarted(bool started);
/// StartDrivingForTheFirstTime().
void StartDrivingForTheFirstTime();
/// StartDriving(): starts the run and clears the car's prePlay.
void StartDriving();
/// DeductFuel(action): the fuel check, then action.
void DeductFuel(std::function<void()> action);
/// pauseButton: shown, hidden, whether active.
void ActivatePauseButton();
void DeactivatePauseButton();
bool IsPauseButtonActive();
/// deactivateFireBtn() and activateFireOrNoAmmoBtn(screenPosition).
void DeactivateFireButton();
void ActivateFireOrNoAmmoButton(zx::Vec3 screenPosition);
/// showFingerIndicator(worldPosition).
void ShowFingerIndicator(zx::Vec3 worldPosition);
/// Adds a click listener to the fire button (FireButton.btn), skipped once owner is gone.
void AddFireButtonListener(const zx::Component& owner, std::function<void()> onClick);
/// IsShieldActive.
bool IsShieldActive();
/// FlashRedOverlay().
void FlashRedOverlay();
/// HPGauge.Show(maxHitpoints) and HPGauge.GoTo(hitpoints).
void ShowHealthBar(int maxHitpoints);
void MoveHealthBarTo(int hitpoints);
/// ApproachingIndicatorOverseer.ResetAll() and gameplayMessages.HideFirstPoliceChaseMessage().
void ResetApproachSigns();
void HideFirstPoliceChaseMessage();
/// gameplayMessages.Show/HideLongTimeWithoutHittingCarsMessage(): the idle hint.
void ShowLongTimeWithoutHittingCarsMessage();
void HideLongTimeWithoutHittingCarsMessage();
/// WaitAndShowContinueScreen(busted) and FadeAndShowMessageAndComeBackToScene().
void WaitAndShowContinueScreen(bool busted);
void FadeAndShowMessageAndComeBackToScene();
/// scoreUpdate(points).
void AddScore(float points);
/// collectedCoin(coins), collectBomb() and IncrementContextualCoinCounter(screenPosition, coins,
/// showPlusOneIcon).
void CollectedCoin(int coins);
void CollectBomb();
void ShowCoinsCollected(zx::Vec3 screenPosition, int coins, bool showPlusOneIcon);
/// BombsCounter.HasReachedCap(); false without a bomb display.
bool HasReachedBombCap();
/// BombsCounter.HasBombs(); false without a bomb display.
bool HasBombs();
/// useBomb(): both bomb counters drop one.
void UseBomb();
/// PregamePowerupPanel.IsPowerupTypeActive for SuperBombPowerup.
bool IsSuperBombActive();
/// PregamePowerupPanel.HasActivePopup(), or any Popup in the scene.
bool IsPopupShown();

// The audio manager (Audio::Instance()).
void PlayCarSound();
void StopCarSound();
void PlayCrash();
void PlayWheels();
void PlayFrontCrashSound();
void PlayTireBlown();
void Vibrate();
/// The bomb's sound and particles at the car: the super bomb's (with a vibration on Android)
/// or the simple ones.
void PlayExplosionAt(zx::Transform& at, bool super);

// The traffic director (CarSpawner::Instance).
/// Its start flag; nothing without a director.
void SetTrafficSpawning(bool start);
/// GetLaneByHorizontalCoordinate(x).index; -1 without a director.
int TrafficLaneAt(float x);
/// Its mode is Pursuit (a police chase runs).
bool IsChaseRunning();
/// Starts CarSpawner::RepeatedlySpawnJobVehicle() when the active job destroys vehicles.
void StartJobVehicleSpawning();

// The job manager.
/// CollectItemJob::IncrementCount(1) when jobs are active and the active job is exactly a
/// collect-item job of briefcases.
void CountBriefcaseForJob();
/// A bomb fired: fails a job "without bombs", counts a use for an exactly bomb-using job.
void CountBombForJob();

// Props.
/// The object has no Prop, or its Prop is immovable.
bool IsFixedObstacle(const zx::GameObject& object);

// The game manager.
/// GameManager::StopMovement(): road, traffic director and pick-up spawners stop.
void StopWorld();
/// GameManager::ScreenShaker()->shakeNow(amount).
void ShakeScreen(float amount);
/// The game manager's road, or null.
Road* CurrentRoad();
/// Tutorial::tutorialVideo of the game manager's tutorial, read and written.
bool IsTutorialVideoPlaying();
void SetTutorialVideoPlaying(bool playing);

}  // namespace player
}  // namespace Zandrix

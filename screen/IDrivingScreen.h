#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Zandrix {

class Powerup;

/// The driving screen's operations that the road, the player's car, the traffic and the frame
/// call; served by DrivingSceneCanvasController.
class IDrivingScreen {
public:
    virtual ~IDrivingScreen() = default;

    /// The first thumb press of the run: the run has started, the store button goes.
    virtual void StartDrivingForTheFirstTime() = 0;
    /// Spends a fuel canister, then runs action.
    virtual void DeductFuel(std::function<void()> action) = 0;
    /// Starts the run: traffic, spawners, road.
    virtual void StartDriving() = 0;
    /// Shows the fire button (with bombs) or the no-ammo button under the finger's x.
    virtual void activateFireOrNoAmmoBtn(zx::Vec2 screenPosition) = 0;
    virtual void deactivateFireBtn() = 0;
    virtual void activatePauseBtn() = 0;
    virtual void deactivatePauseBtn() = 0;
    /// Moves the touch-area hint under the finger.
    virtual void showFingerIndicator(zx::Vec3 touchPosition) = 0;
    /// Adds points to the run's score.
    virtual void scoreUpdate(float points) = 0;
    /// Adds coins to the run's and the stored coins.
    virtual void collectedCoin(int coinsToAdd) = 0;
    /// Shows "+" and an amount near a screen position.
    virtual void IncrementContextualCoinCounter(zx::Vec2 screenPosition, int score,
                                                bool showPlusOneIcon) = 0;
    /// One bomb picked up.
    virtual void collectBomb() = 0;
    /// One bomb fired.
    virtual void useBomb() = 0;
    /// The red damage overlay flashes.
    virtual void FlashRedOverlay() = 0;
    /// After 1 s of game time, the continue offer.
    virtual void WaitAndShowContinueScreen(bool busted) = 0;
    /// The tutorial's crash message between two fades.
    virtual void FadeAndShowMessageAndComeBackToScene() = 0;
    /// Clears the road for a restart.
    virtual void RestartScene() = 0;
    /// The continue offer.
    virtual void ShowContinueScreen(bool busted) = 0;
    /// A car of the catalogue is still to be won.
    virtual bool HaveCarToUnlock() = 0;
    /// Enters the pregame stage, once.
    virtual void ShowPregame() = 0;
    /// Hides the home and store buttons.
    virtual void HideStoreButton() = 0;
    /// Hides the plus labels.
    virtual void disablePlusOne() = 0;
    /// The powerups still locked, in compendium order.
    virtual std::vector<std::shared_ptr<Powerup>> GetLockedPowerups() const = 0;
    /// Empties the chosen powerups.
    virtual void ResetActivePowerups() = 0;

    // The continue offer, the end of a run and the exits. The controller overrides them all;
    // the empty defaults spare a stand-in screen the ones it does not use.
    /// The continue countdown ran out.
    virtual void ContinueTimerRanOut() {}
    /// A video offered for a continue or for coins failed.
    virtual void addWasNotSuccessfull() {}
    /// A new best outside a story run.
    virtual bool ShouldShowHighscore() { return false; }
    /// Pays the coins of a watched video.
    virtual void earnCoinsFromAd() {}
    /// Pays the coins of a share.
    virtual void EarnCoinsFromBragging() {}
    /// Stops the heat-level and traffic routines before the scene is left.
    virtual void LeaveMainScene() {}
    /// Goes to the home scene.
    virtual void GoToStartMenu() {}

    // The tutorial's prompts. The controller overrides them all; the empty defaults spare a
    // stand-in screen the ones it does not use.
    virtual void UseThumbToDriveStage() {}
    virtual void showAvoidHeadsOnCollisionToutorial() {}
    virtual void showSideCollisionToutorial() {}
    virtual void showSlowMotionToutorial() {}
    virtual void showActivateWeaponToutorial() {}
    virtual void showActivateWeaponToutorial_SecondMessage() {}
    virtual void showCollectAmmoToutorial() {}
    virtual void showEndToutorial() {}
    virtual void showFingerWentUoStage() {}
    virtual void deactivateFingerWentUpMessage() {}
    virtual void hideTutorialUI() {}
    virtual void StopCallAttentionToInputAreaSlowMotion() {}
    virtual void StopCallAttentionToInputAreaMovement() {}
};

}  // namespace Zandrix

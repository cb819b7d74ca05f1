#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/StaticInstance.h"
#include "screen/IDrivingScreen.h"

namespace zx {
class UIImage;
}

namespace Zandrix {

class UIApproachingIndicatorOverseer;
class BombsBar;
class GameplayMessages;
class HPGauge;
class IBombsCounter;
class JobUIOverview;
class OnlyShowOnChase;
class PregamePowerupPanel;
class fireBtn;

/// The controller of the driving scene's interface: the run's start, score and coins, the
/// buttons under the finger, the bomb and health displays, the continue offer. Reached as
/// DrivingSceneCanvasController::Instance().
class DrivingSceneCanvasController : public zx::Component, public IDrivingScreen {
public:
    /// The controller of the current driving scene (set when it is created), or null.
    static DrivingSceneCanvasController* Instance() {
        return StaticInstance<DrivingSceneCanvasController>().Get();
    }

    // State the other subsystems read and write.
    /// The shield-deflector routine while it runs.
    zx::RoutineHandle ShieldDeflectorCoroutine;
    /// The ShieldDeflector shield is up: hits cost no speed, control or hit points.
    bool IsShieldActive = false;
    /// The first valid thumb press of the run happened.
    bool ThumbHasBeenPressedForTheFirstTime = false;
    /// The run is under way.
    bool gameStarted = false;
    /// True until the run reaches its pregame stage.
    bool isPrePregame = true;
    /// The pause panel is open.
    bool PauseGamePanelShown = false;
    /// The run is over (busted or ended): score, coins and buttons are left alone.
    bool isGameOver = false;
    /// Coins collected in this run.
    int coins = 0;
    /// Traffic cars hit in this scene (rewarded hits).
    int carsHit = 0;

    // Interface pieces, set when the scene is built.
    /// The interface canvas, hidden while the tutorial's video plays.
    zx::Ref<zx::GameObject> InterfaceCanvas;
    /// The touch-area hint.
    zx::Ref<zx::GameObject> TouchAreaIndicator;
    /// A full-screen loading cover shown while a share is pending.
    zx::Ref<zx::GameObject> LoadingPanel;
    zx::Ref<zx::GameObject> pauseButton;
    zx::Ref<fireBtn> FireButton;
    zx::Ref<zx::GameObject> NoAmmoButton;
    zx::Ref<zx::GameObject> StoreButton;
    zx::Ref<zx::GameObject> ContinuePanel;
    /// The red damage overlay.
    zx::Ref<zx::UIImage> RedOverlay;
    zx::Ref<BombsBar> BombsBarDisplay;
    zx::Ref<Zandrix::HPGauge> HPGauge;
    zx::Ref<GameplayMessages> gameplayMessages;
    zx::Ref<Zandrix::UIApproachingIndicatorOverseer> ApproachingIndicatorOverseer;
    zx::Ref<Zandrix::PregamePowerupPanel> PregamePowerupPanel;
    /// The chase vignette at the screen's edges; hidden when the busted panel shows.
    zx::Ref<Zandrix::OnlyShowOnChase> OnlyShowOnChase;
    /// The in-run job HUD.
    zx::Ref<Zandrix::JobUIOverview> JobUIOverview;
    /// Shown when a job succeeds during the run.
    zx::Ref<zx::GameObject> JobSuccessPanel;
    /// Shown when a job fails during the run.
    zx::Ref<zx::GameObject> JobFailurePanel;

    /// The bomb display, or null.
    IBombsCounter* BombsCounter() const;

    void StartDrivingForTheFirstTime() override;
    /// The warning after a canister is spent, and the error when spending failed.
    static constexpr const char* kNoFuelFeedbackWarning =
        "No visual/audio feedback for fuel deduction";
    static constexpr const char* kFuelDeductionFailedError =
        "Not enough fuel, even though we had just checked and there is enough fuel, this "
        "shouldn't be possible";

    /// With runs costing fuel: the fuel check, then a canister is spent and action runs; if
    /// spending fails, action still runs, the error is logged and the not-enough-fuel popup
    /// opens. Without a full canister action waits for the fuel popups.
    void DeductFuel(std::function<void()> action) override;
    /// The traffic director, the bomb spawner, the coin spawner (with SpawnCoins) and the road
    /// start; the player's car leaves its pre-play state.
    void StartDriving() override;
    void activateFireOrNoAmmoBtn(zx::Vec2 screenPosition) override;
    void deactivateFireBtn() override;
    /// Shows the pause button when the run is not over, has started, no tutorial opening runs
    /// and the traffic director has started.
    void activatePauseBtn() override;
    void deactivatePauseBtn() override;
    void showFingerIndicator(zx::Vec3 touchPosition) override;
    /// Adds points to PreciseScore, 1.25 times while the road's speeder mode is on.
    void scoreUpdate(float points) override;
    /// Adds coins (twice with the coin doubler) to the run's coins and the stored total, plays
    /// the coin sound and counts them for a coin-collecting job.
    void collectedCoin(int coinsToAdd) override;
    void IncrementContextualCoinCounter(zx::Vec2 screenPosition, int score,
                                        bool showPlusOneIcon) override;
    /// Hides the plus labels (none exist yet).
    void disablePlusOne() {}
    /// At most once per 0.5 s of game time: the pick-up sound and one bomb on the display.
    void collectBomb() override;
    void useBomb() override;
    /// The red overlay fades in and back out, 0.2 s each way in game time.
    void FlashRedOverlay() override;
    void WaitAndShowContinueScreen(bool busted) override;
    void FadeAndShowMessageAndComeBackToScene() override;
    /// Clears the traffic, the trains and the barriers through the game manager.
    void RestartScene() override;
    /// Reports the run's score when it is at least the best score, then opens the offer.
    void ShowContinueScreen(bool busted) override;
    /// Logs "Check if we can unlock cars: We have N / M" (owned cars / catalogue size - 1);
    /// whether N < M.
    bool HaveCarToUnlock() override;

    /// Registers as Instance and takes over the tutorial-video events.
    void OnCreate() override;
    /// The run's score starts at 0.
    void OnStart() override;

private:
    float lastBombCollectTime_ = -1.0f;
    bool busted_ = false;
};

}  // namespace Zandrix

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/GameplayMode.h"
#include "frame/ProcessStatics.h"
#include "frame/StaticInstance.h"
#include "screen/IDrivingScreen.h"

namespace zx {
class Button;
class Text;
class UIImage;
}  // namespace zx

namespace Zandrix {

class UIApproachingIndicatorOverseer;
class BombsGauge;
class ContextualBombCounter;
class DamageText;
class GrowAndShrinkUIElement;
class GameplayMessages;
class HPGauge;
class IBombsCounter;
class JobFlavorUI;
class JobUIOverview;
class LegacyBustedPanel;
class Powerup;
class OnlyShowOnChase;
class PregamePowerupPanel;
class PowerupIconSpriteHolder;
class Powerup;
class fireBtn;
class UICountdown;
class VehicleController;

/// The controller of the driving scene's interface: the run's start, score and coins, the
/// buttons under the finger, the bomb and health displays, the continue offer. Reached as
/// DrivingSceneCanvasController::Instance().
class DrivingSceneCanvasController : public zx::Component, public IDrivingScreen {
public:
    struct FirstGame {
        bool value = false;
    };
    /// The controller of the current driving scene (set when it is created), or null.
    /// The first game ever: no "InitGameFirstTime" key and no onboarding gift at scene start.
    /// Outlives the scene: kept among the process statics.
    static bool& InitGameFirstTime() { return ProcessStatics::Get<FirstGame>().value; }
    static DrivingSceneCanvasController* Instance() {
        return StaticInstance<DrivingSceneCanvasController>().Get();
    }

    // State the other subsystems read and write.
    /// The shield-deflector routine while it runs.
    zx::RoutineHandle ShieldDeflectorCoroutine;
    /// The end of the latest shield's speeder mode (31 s of game time after its start) while it
    /// waits; a newer shield replaces it, so an older one never ends the newer one's mode.
    zx::RoutineHandle SpeederModeEndCoroutine;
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
    bool gameOver = false;
    /// The coin wallet as shown.
    int coins = 0;
    /// The stored "numberOfGamesPlayed", read on the first frame.
    int numberOfGamesPlayed = 0;

    // Tuning set in the scene.
    /// Coins the end-of-run panel's watch-a-video strip pays.
    int CoinsForAd = 0;
    /// Price of a continue, in coins.
    int CoinsToContinue = 0;
    /// Finished runs before the end-of-run panel offers coins for a video.
    int GamesBeforeWatchAdForCoinsIsEnabled = 0;
    /// Price of skipping a failed job, in coins.
    int CoinsNeededToSkipJob = 0;
    /// Coins of a share of the score.
    static constexpr int CoinsForBragging = 100;
    /// Cooldown of the bomb pick-up sounds, seconds of game time.
    float timeUntilNextCollectedBomb = 0.0f;
    /// The first frame's set-up ran.
    bool expensive_init_occured = false;
    /// Traffic cars hit in this scene (rewarded hits).
    int carsHit = 0;

    // Interface pieces, set when the scene is built.
    /// The interface canvas, hidden while the tutorial's video plays.
    zx::Ref<zx::GameObject> UICanvas;
    /// The score and coin texts of the HUD.
    zx::Ref<zx::Text> ScoreUiFont;
    zx::Ref<zx::Text> CoinsUiFont;
    zx::Ref<zx::Text> HudBestScoreUiFont;
    /// The plus labels of hits; only the first is used.
    std::vector<zx::Ref<DamageText>> plusOneObjects;
    /// The pulse of the coin token.
    zx::Ref<GrowAndShrinkUIElement> CoinTokenGrower;
    /// Shown while the coin doubler is chosen.
    zx::Ref<zx::GameObject> CoinDoublerIndicatorImage;
    /// The bomb counter near the car.
    zx::Ref<Zandrix::ContextualBombCounter> ContextualBombCounter;
    /// The countdown before a completed job's run ends; it reads "3" before its first second.
    zx::Ref<zx::Text> SkipJobCounter;
    /// The running skip countdown.
    zx::RoutineHandle continuallyTryToSkipCompletedJob;
    /// The pause panel; its button calls Resume.
    zx::Ref<zx::GameObject> pauseGamePanel;
    /// The touch-area hint.
    zx::Ref<zx::GameObject> TouchAreaIndicator;
    /// A full-screen loading cover shown while a share is pending.
    zx::Ref<zx::GameObject> LoadingPanel;
    zx::Ref<zx::GameObject> pauseButton;
    zx::Ref<fireBtn> FireButton;
    zx::Ref<zx::GameObject> NoAmmoButton;
    zx::Ref<zx::GameObject> storeButton;
    zx::Ref<zx::GameObject> HomeButton;
    /// The pulse of the car-store button, the first time it shows.
    zx::Ref<GrowAndShrinkUIElement> CarStoreButtonGrower;
    zx::Ref<zx::GameObject> continueGamePanel;
    /// Shown by the end-of-run panel's card-draw exit.
    zx::Ref<zx::GameObject> TransitionToCardWinning;
    /// The red damage overlay.
    zx::Ref<zx::UIImage> RedOverlay;
    zx::Ref<BombsGauge> BombsBarDisplay;
    zx::Ref<Zandrix::HPGauge> HPGauge;
    zx::Ref<GameplayMessages> gameplayMessages;
    zx::Ref<Zandrix::UIApproachingIndicatorOverseer> ApproachingIndicatorOverseer;
    zx::Ref<Zandrix::PregamePowerupPanel> PregamePowerupPanel;
    /// The pictures of every powerup kind, for the pregame panel and the powerup popups.
    zx::Ref<Zandrix::PowerupIconSpriteHolder> PowerupIconSpriteHolder;
    /// The chase vignette at the screen's edges; hidden when the busted panel shows.
    zx::Ref<Zandrix::OnlyShowOnChase> OnlyShowOnChase;
    /// The in-run job HUD.
    zx::Ref<Zandrix::JobUIOverview> JobUIOverview;
    /// Shown when a job succeeds during the run.
    zx::Ref<zx::GameObject> JobSuccessPanel;
    /// Shown when a job fails during the run.
    zx::Ref<zx::GameObject> JobFailurePanel;
    /// The job briefing.
    zx::Ref<Zandrix::JobFlavorUI> JobFlavorUI;
    /// The end-of-run panel: its coins text, and the parent of the banner on it.
    zx::Ref<Zandrix::LegacyBustedPanel> LegacyBustedPanel;
    /// The continue offer's countdown ran out: the offer goes.
    void ContinueTimerRanOut() override;

    /// The bomb display, or null.
    IBombsCounter* BombsCounter() const;
    /// The car's bombs filled from its stats, and the near-car counter showing them.
    void InitializeBombsGauge();
    /// The score text, and the best score outside the tutorial; nothing in a story run outside
    /// the tutorial.
    void ShowScore();

    /// The end of the pregame (and a respawn): the chosen powerups, one per name, are unlocked
    /// once their job is reached, the compendium's active ones join them, each spends a charge
    /// (one already at 0 without an unlimited period is switched off first), the compendium is
    /// saved; then the coin-doubler mark, the bombs, the super tyres and the shield run.
    void ApplyPowerups();
    /// The shield run: shield and tint up, speeder mode for 31 s of game time, speed particles
    /// for 30 s; after 30 s of real time the tint blinks, 5 s later shield and tint go down.
    zx::Routine ContinuouslyToggleShield();
    /// Runs action once duration seconds of real time have passed, not counting the time a
    /// popup shows.
    zx::Routine WaitDiscountingPopupTime(float duration, std::function<void()> action);
    /// The compendium's powerups not yet unlocked, in compendium order.
    std::vector<std::shared_ptr<Powerup>> GetLockedPowerups() const override;
    /// Empties the chosen powerups.
    void ResetActivePowerups() override;

    void StartDrivingForTheFirstTime() override;
    /// Enters the pregame stage, once: bomb counter, store and home buttons, touch area, and the
    /// powerup panel from the third job on.
    void ShowPregame() override;
    /// The scene's start, once, after the car is built: score texts, the HUD by the mode's
    /// bits, then the fuel check with the pregame as its continuation.
    void StartScene();
    /// The arcade greeting's line, the first time an arcade run starts.
    static constexpr const char* kArcadeGreeting =
        "This is the tough drivers' playground.\nRule the road and win big prizes!";
    /// Hides the home and store buttons.
    void HideStoreButton() override;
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
    /// Hides the plus labels and resets their text to "+1".
    void disablePlusOne() override;
    /// Counts the wallet up by n over 0.5 s; the stored total takes n at once.
    void IncrementCoins(int n);
    /// Once no chase runs, counts 3 s down on SkipJobCounter and ends the run; a chase meanwhile
    /// starts the count again after it.
    void SkipJob();
    /// Hides the pregame panel and stops the game one physics step later; opens the pause panel.
    void Pause();
    /// Closes the pause panel; the run goes on in slow motion at 0.1.
    void Resume();
    /// One bomb more on both counters; the pick-up sounds at most once per 0.5 s of game time.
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

    // The tutorial's prompts and crash.
    /// The prompt box; its image's alpha fades up to 0.7.
    zx::Ref<zx::UIImage> tutorialMessageBox;
    /// The prompt text, with a grow-and-shrink pulse on its object; its alpha fades.
    zx::Ref<zx::Text> tutorialMessageText;
    /// The finger-back box.
    zx::Ref<zx::GameObject> fingerBackMessageBox;
    /// The steering arrows.
    zx::Ref<zx::UIImage> leftArrow;
    zx::Ref<zx::UIImage> rightArrow;
    /// Pulses on the health bar and the bomb magazine.
    zx::Ref<GrowAndShrinkUIElement> CallAttentionToHealth;
    zx::Ref<GrowAndShrinkUIElement> CallAttentionToMagazine;
    /// Prompts animated in so far; each prompt's one-time part runs only at its own count.
    int TutorialCounter = 0;
    /// A fade-out of the box is running.
    bool inTutorialAnimation = false;
    /// A faded-in prompt is on screen and may be faded out.
    bool shouldRemove = false;
    /// Guard of showGetYourFingerBackStage.
    bool hasShownFingerBehindMessage = false;
    /// Prompt box's full alpha, and the fades' speed in alpha per real second.
    static constexpr float kTutorialBoxAlpha = 0.7f;
    static constexpr float kTutorialFadeSpeed = 2.0f;

    void UseThumbToDriveStage() override;
    void showAvoidHeadsOnCollisionToutorial() override;
    void showSideCollisionToutorial() override;
    void showSlowMotionToutorial() override;
    void showActivateWeaponToutorial() override;
    void showActivateWeaponToutorial_SecondMessage() override;
    void showCollectAmmoToutorial() override;
    void showEndToutorial() override;
    /// A one-time prompt the tutorial does not use.
    void showGetYourFingerBackStage();
    void showFingerWentUoStage() override;
    void deactivateFingerWentUpMessage() override;
    /// The end of a stage: the first-chase hint and the arrows go, a shown prompt fades out.
    void hideTutorialUI() override;
    void enableLeftArrow();
    void enableRightArrow();
    void disableLeftArrow();
    void disableRightArrow();
    void StopCallAttentionToInputAreaSlowMotion() override;
    void StopCallAttentionToInputAreaMovement() override;
    void StopCallAttentionToBomb();
    /// Fades the prompt in with message at 2 alpha a real second, after a running fade-out.
    zx::Routine AnimateEnterTutorialMessage(std::string message);
    /// Fades box and text out together at 2 alpha a real second.
    zx::Routine AnimateExitTutorialMessage();
    /// The crash's return: half a real second, black, engine start, half a second, the car
    /// resumes and the road fades in; post runs once it has.
    zx::Routine RepositionVehicleAfterTutorialCrashAndFadeIntoScene(std::function<void()> post);
    // The continue offer, the respawn, the busted screen and the exits.
    /// The player's car last found; looked up each frame while missing.
    zx::Ref<VehicleController> controller;
    /// The stored best score as it was before this run's report.
    int UnupdatedBestScore = 0;
    /// The last continue screen found a score at least equal to the stored best.
    bool shouldShowHighscore = false;
    /// A continue was offered in this run; cleared only at scene start.
    bool wasOfferdToContinue = false;
    /// A continue was taken by video or for free.
    bool didWatchAd = false;
    /// A replay is under way.
    bool restartingGame = false;
    /// A share screenshot was taken and its follow-up is pending.
    bool pendingBraggingReward = false;
    /// The share text of a best score, "{0}" standing for the score.
    static constexpr const char* kBestScoreShareText =
        "My best score on Zandrix is {0}. Probably better than yours...";
    /// The share hook: a screenshot for sharing was taken; it is shared with the best-score
    /// text of the run's score, and the follow-up is due.
    void ScreenshotTakenForSharing();
    /// The HUD's root, and the dimming filter under the HUD or under the continue panel.
    zx::Ref<zx::GameObject> GameplayHud;
    zx::Ref<zx::GameObject> GameplayFilter;
    /// The continue offer's buttons and parts.
    zx::Ref<zx::Button> ContinueWithVideo;
    zx::Ref<zx::Button> ContinueWithCoins;
    zx::Ref<zx::Button> ContinueForFree;
    zx::Ref<Zandrix::UICountdown> ContinueCounter;
    zx::Ref<zx::Button> GiveUpButton;
    zx::Ref<zx::GameObject> ContinueScreenQuitButton;
    zx::Ref<zx::GameObject> ContinueTutorialPanel;
    zx::Ref<zx::GameObject> OnboardingContinueScreenElements;
    zx::Ref<zx::Button> continuePlayingButton;
    zx::Ref<zx::GameObject> continuePlayingPanel;
    /// Shown when the continue video could not be shown.
    zx::Ref<zx::GameObject> adNotAvailableMessageBox;
    /// The first-time variant of the end-of-run panel.
    zx::Ref<zx::GameObject> FirstTimeBustedScreenElements;
    /// The end score the panel counts up.
    zx::Ref<zx::Text> endScoreText;
    /// Covers shown before leaving for the win-a-car and free-cash scenes.
    zx::Ref<zx::GameObject> TransitionToWinACar;
    zx::Ref<zx::GameObject> TransitionToFreeCash;
    /// The end-of-run panel's free-cash countdown.
    zx::RoutineHandle freeCashGiftTimeDecrementCoroutine;

    /// The five elements hidden together: free, video and coins buttons, give-up, tutorial panel.
    void HideContinueElements();
    void MoveHUDFilterToBottomOfContinuePanel();
    void MoveHUDFilterBackToHUDPanel();
    void ContinueScreenContinueForCashButtonHandler();
    void ContinueScreenContinueForAdOrForFreeButtonHandler();
    /// The box's button: box, panel and offer go, then the busted screen unless the run is over.
    void notWatchedAdSinceNotAvailable();
    /// The video failed: sounds back, the box shows, the car is quit at time scale 1.
    void addWasNotSuccessfull() override;
    void addWasWatchedSuccessfully(bool freeFirstTime);
    void FadeInAndOutForCarChange(bool shouldApplyNormalTimestep);
    /// Behind the black screen: the road cleared, a police car built, heat + 1, then the fade in.
    zx::Routine TurnOnEngineWaitAndFadeIntoScene(bool isPolice);
    /// The old car and the traffic go; a police car (isPolice) is built a physics step later.
    zx::Routine InitPlayerVehicle(bool isPolice);
    /// At least a frame later, once a live car other than the one replaced is taken: mass,
    /// continue, sounds, movement and distance score.
    zx::Routine WaitAndResumePlaying(bool shouldApplyNormalTimescale);
    /// Destroys every briefcase of the scene.
    void DeleteAllBriefcases();

    void ShowBustedScreen(bool busted);
    void setGameOver();
    /// Hands over to the end-of-run panel (or its first-time variant).
    void ShowBustedPanel();
    bool ShouldShowHighscore() override;
    /// Counts endScoreText from 0 to the score in 0.5 s of game time, then post.
    zx::Routine CountScore(std::function<void()> post);
    void Replay();
    void GoToStartMenu() override;
    void carStore();
    void Settings();
    void WinAPrizeButtonHandler();
    void freeCashGift();
    void Exit();
    void LeaveMainScene() override;
    void earnCoinsFromAd() override;
    void EarnCoinsFromBragging() override;

    /// Registers as Instance and takes over the tutorial-video events.
    void OnCreate() override;
    /// The run's score starts at 0.
    void OnStart() override;
    /// The back key, the first frame's set-up, the wallet and score texts, the bomb cooldown.
    void OnFrame() override;
    /// The system pauses or resumes the app: the pause panel opens while a run is under way.
    void OnAppPause(bool paused) override;

private:
    void HandleBackKey();
    /// The HUD by the mode's bits, outside the tutorial.
    void SetUpHud(GameplayMode mode);
    /// The star-rating popup after a reward, at most once a day, from the tweaks' job on.
    void MaybeShowStarsRatingPopup();
    /// Before an arcade run: the character's greeting the first time, the objectives' banner
    /// and the pregame.
    void GreetOnArcadeMode();
    zx::Routine WaitUntilChaseIsOver(std::function<void()> action);
    zx::Routine ContinuallyTryToSkipCompletedJob();
    /// The fuel check's continuation: a canister is spent, then action; a dry tank asks again.
    std::function<void()> SpendFuelThen(std::function<void()> action);
    bool busted_ = false;
    /// After a tutorial crash: the count back to the current stage's number when above it.
    void RewindTutorialCounter();
    /// The old car is going and its successor not built yet.
    bool replacingCar_ = false;
    /// The share service's notice goes to the share hook; its text is preset with the score.
    void RegisterShareHook();
    /// 3 s of game time after a share's screenshot, once however many came meanwhile: the
    /// loading cover and the brag strip go.
    void BraggingFollowUp();
    zx::RoutineHandle braggingFollowUp_;
};

}  // namespace Zandrix

#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

class DrivingSceneCanvasController;
class VehicleController;

/// The stages of the first run's guided tutorial.
enum class TutorialStage : int {
    StartDriving = 0,
    AvoidHeadOnCollisions = 1,
    HitVehiclesSideways = 2,
    TriggerSlowMotion = 3,
    ActivateBomb = 4,
    LookAtBombMagazine = 5,
    RefillBombMagazine = 6,
    GetPraise = 7,
};

/// The driving scene's guided tutorial, reached as GameManager::Tutorial. While the tutorial is
/// not finished (Preferences::IsTutorialRunning) it reads the touch, steers the player's car,
/// switches traffic and bombs per stage and calls the driving screen's prompts; after the last
/// stage the run goes on as a normal run with a chase.
class Tutorial : public zx::Component {
public:
    /// A stage's amount to drain, refilled at every new stage.
    static constexpr float tutorialStageDelay = 3.5f;

    /// The current stage.
    TutorialStage Stage = TutorialStage::StartDriving;
    /// The stage's remaining amount; each stage drains it under its own rule.
    float tutorialTimer = tutorialStageDelay;
    /// Seconds of game time still to wait before the next stage runs.
    float betweenStagesTimer = 0.0f;
    /// The normal pause between stages, seconds of game time.
    float timeBetweenStages = 0.8f;
    /// Real seconds spent in the stage.
    float timeInThisStage = 0.0f;
    /// Real seconds after which a slow stage makes its prompt pulse.
    float TooLongInThisStageThreshold = 0.0f;
    /// Cars hit (the driving screen's carsHit) before the side-hit stage drains.
    int ScoreNeededToBypassHitVehiclesSidewaysStage = 0;
    /// Seconds of game time a finger above the steering area waits for the finger-back hint.
    float fingerWentUpTimer = 2.0f;
    /// The finger-back hint is shown.
    bool isFingerWentUpMessage = false;
    /// The distance score has not yet been started.
    bool justStartedDriving = true;
    /// Steps of the prompt pulse per stage: 0 not started, 1 pulsing, 2 stopped (ammunition:
    /// 1 hint stopped, 2 pulsing, 3 stopped).
    int sidewaysCollisionStageLooper = 0;
    int slowMotionStageLooper = 0;
    int activateWeaponStageLooper = 0;
    int collectAmmoStageLooper = 0;
    /// The magazine stage's one-time set-up is still to do.
    bool firstTimeWeaponSecondMessageStage = true;
    /// The ammunition stage's one-time bomb-spawner set-up is done.
    bool timeToSpawnBombUpdated = false;
    /// The tutorial's opening is playing: the player's car rolls to its place and clears this
    /// when it arrives; traffic, lane switching and the pause button wait meanwhile.
    bool tutorialVideo = false;
    /// The keyboard key T jumps to the praise stage (debug builds).
    bool DeveloperKeys = false;

    void OnCreate() override;
    /// The first-time event, the screen's start and the first prompt, while the tutorial runs.
    void OnStart() override;
    /// The finger-back hint, the car's steering and time ramp, and the stage machine.
    void OnFrame() override;

private:
    void HandleTouch(DrivingSceneCanvasController& screen, VehicleController& car);
    void RunStage(DrivingSceneCanvasController& screen, VehicleController& car);
    void FinishStage(DrivingSceneCanvasController& screen);
    void EndTutorial(DrivingSceneCanvasController& screen);
    /// The input rule of the bomb stages: the finger held hides the fire button, lifted it is
    /// placed at the car.
    void HandleBombStageInput(DrivingSceneCanvasController& screen, VehicleController& car);
    void PulsePrompt(DrivingSceneCanvasController& screen, bool on);
};

}  // namespace Zandrix

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "road/PlayableVehicle.h"
#include "road/player/IDetonatable.h"

namespace zx {
class ParticleSystem;
class RigidBody;
class Sprite;
struct Collision;
}  // namespace zx

namespace Zandrix {

class HealthIndicatorOverlay;
class SkidMarksTest;

/// The damage looks of the player's car, in the order of their thresholds.
enum class PlayerDamageEffectType : int32_t {
    FirstLightFlickering = 0,
    FirstLightOff = 1,
    SecondLightFlickering = 2,
    SecondLightOff = 3,
    ElectricSparksFromEngine = 4,
    LightSmokeFromEngine = 5,
    HeavySmokeFromEngine = 6,
};

/// The effect's name as logged.
const char* PlayerDamageEffectTypeName(PlayerDamageEffectType effect);

/// The player's car in the driving scene: one at a time, made by the vehicle factory at the
/// start of a run and again for the police car of a continue. It steers toward the finger and
/// slows time while the finger is lifted, classifies its hits and keeps its hit points, and ends
/// the driving session when it is wrecked. Other subsystems reach it as Instance() and read and
/// write its public fields directly.
///
/// Units: world units (x across, y forward), seconds of game time unless said otherwise, speeds
/// of the road in screen heights per second.
class VehicleController : public PlayableVehicle, public IDetonatable {
public:
    /// Kinds of hit, by what they cost: run speed, control, a red flash.
    enum class CollisionType : int32_t {
        LightDamaging = 0,       ///< light speed loss and a red flash, control kept
        LightUnstabilizing = 1,  ///< light speed loss and loss of control, no flash
        Big = 2,                 ///< big speed loss, loss of control, red flash
        Huge = 3,                ///< huge speed loss, loss of control, red flash
    };

    /// The movement locks the car switches between, named by what stays free.
    enum class MovementLocks {
        XOnly,   ///< slides across, no turning (straightening without a finger)
        XSpin,   ///< slides across and turns (steering, hits, end of a session)
        XYSpin,  ///< free in the plane (wreck, tutorial opening, cutscene start)
        XY,      ///< moves in the plane without turning (cutscene straightening)
        Frozen,  ///< held still (shield)
    };

    // Constants.
    /// Hit points per point of Stats.toughness.
    static constexpr int toughnessToHitpointsRatio = 60;
    /// Continues per session.
    static constexpr int NUM_OF_CONTINUE_SCREEN = 1;
    /// Largest tilt while steering, in degrees.
    static constexpr int maxSteeringRotationAngle = 45;
    static constexpr float MaxSteering = 5.6666665f;
    static constexpr float MaxStability = 6.3333335f;
    static constexpr float SupertiresSteerIncrement = 1.0f;
    static constexpr float SupertiresStabilityIncrement = 2.0f;
    /// Tint of the car while the shield is on (hex RGB).
    static constexpr const char* ShieldPowerupColor = "ffff99";
    /// Template of the damage overlay; made at start only when the game registers it.
    static constexpr const char* HealthIndicatorOverlayTemplate =
        "Health Indicator Overlay Template";
    /// Names of the engine smoke made under EngineSmokeHolder.
    static constexpr const char* LightEngineSmokeName = "Light Engine Smoke";
    static constexpr const char* HeavyEngineSmokeName = "Heavy Engine Smoke";
    /// A health fraction at or below which an effect starts.
    struct DamageThreshold {
        float threshold;
        PlayerDamageEffectType effect;
    };
    /// The thresholds, in the order they are checked.
    static const DamageThreshold DamageThresholds[7];

    /// The car of the current driving scene (the newest one created), or null.
    static VehicleController* Instance();

    // Session state.
    /// Wrecked in this session: from the wreck until a continue.
    bool isCarWrecked = false;
    /// The run has not started: the driving screen's StartDriving clears it.
    bool prePlay = true;
    /// The session has ended and the continue offer is pending.
    bool onContinueScreen = false;
    /// Continues left in this session (EndSession subtracts one, with no lower bound).
    int continueScreenCount = NUM_OF_CONTINUE_SCREEN;
    /// Traffic hits are ignored and zero hit points do not wreck the car (job-end cutscene).
    bool InvencibleMode = false;
    /// Set by quitPlaying for the one wreck step it triggers.
    bool quitPlayingBehaviour = false;
    /// The second after a detonation.
    bool afterExplosion = false;
    /// Seconds that afterExplosion lasts.
    float explosionRecoveryTime = 1.0f;
    /// Countdown of afterExplosion, in seconds.
    float timerExplosion = 1.0f;
    /// A bomb was fired / picked up while the tutorial runs.
    bool activatedExplosion = false;
    bool isBombCollected = false;
    /// Bombs carried.
    int bombs = 0;

    // Driving.
    /// The car's rigid body (its own when the template leaves it empty).
    zx::Ref<zx::RigidBody> carRigidbody;
    /// Steering value in use (Stats.steering, raised by super tyres).
    float modulatedSteering = 0.0f;
    /// Seconds that a hit keeps the car out of control.
    float collisionRecoveryDuration = 0.0f;
    /// A hit's loss of control is running.
    bool isRecoveringFromCollision = false;
    /// Countdown of the loss of control, in seconds.
    float collisionTimer = 1.0f;
    /// Game time at which the second half of the recovery began.
    float timeSinceSecondPartOfCollisionHappened = 0.0f;
    /// Half-width of the band that holds the car and the finger's target.
    float maxPos = 0.0f;

    // Damage.
    int hitpoints = 0;
    int maxHitpoints = 0;
    /// Damage above this makes the device vibrate.
    int considerableDamageThreshold = 2;
    /// Game time of the last processed traffic hit.
    float lastTimeVehicleTookDamage = 0.0f;
    /// Seconds after a traffic hit during which another one is ignored.
    float postDamageCooldownDuration = 0.2f;

    // Effects.
    /// The group of headlight sprites; on at night.
    zx::Ref<zx::GameObject> HeadLights;
    /// The two headlights the damage puts out, drawn from HeadLights at start (night only;
    /// either stays empty when the group holds fewer).
    zx::Ref<zx::GameObject> firstHeadlight;
    zx::Ref<zx::GameObject> secondHeadlight;
    zx::RoutineHandle firstLightFlickeringCoroutine;
    zx::RoutineHandle secondLightFlickeringCoroutine;
    /// Sprite of the damage overlay.
    const zx::Sprite* HealthStateSprite = nullptr;
    /// The damage overlay made at start (when its template exists).
    zx::Ref<Zandrix::HealthIndicatorOverlay> HealthIndicatorOverlay;
    /// The last health fraction whose effects were applied.
    float percentageProcessed = 1.0f;
    bool isLightEngineSmokePlaying = false;
    bool isHeavyEngineSmokePlaying = false;
    /// Sparks played on hits.
    zx::Ref<zx::ParticleSystem> sparkesParticle;
    /// Template of the skid-mark emitters.
    std::string skidmarkPrefab;
    /// The car's skid-mark emitters, found at start.
    std::vector<zx::Ref<SkidMarksTest>> skidControllers;
    /// Roadside walls inside the car's trigger.
    int dustTriggerCount = 0;

    // Routines and looks.
    zx::RoutineHandle continuallyIncrementScore;
    float lastTimePlayerCollidedWithCivilianVehicle = 0.0f;
    /// Set once the job-end drive-off has started; never cleared.
    std::optional<zx::RoutineHandle> movingForwardForCutsceneCoroutine;
    bool isShieldEffectOn = false;
    float defaultCarMass = 0.0f;

    // Session.
    /// Index of the traffic lane nearest to the car (-1 without a traffic director).
    int CarLane() const;
    /// Ends the driving session: true after a wreck, false when a finished job ends the run.
    void EndSession(bool busted);
    /// Plays on after a continue (true: police car, full speed) or a restart (false: slow).
    void continuePlaying(bool shouldApplyNormalTimescale);
    void continuePlayingBehaviour(bool shouldApplyNormalTimescale);
    /// The player declines the continue: the car stays wrecked, the road and spawners stop.
    void quitPlaying();
    /// Switches the movement locks of the rigid body.
    void SetMovementLocks(MovementLocks locks);

    // Steering and slow motion.
    /// One frame of steering toward the finger.
    void Steer();
    /// One frame of straightening toward upright.
    void rotateToIdle();
    /// Sets the steering value and the recovery time (instability x 3.5 / stability).
    void ApplySteeringAndStability(float steering, float stability);
    /// Slow motion counts as on (pause button shown, or any frame under a second).
    bool IsSlowmoOn() const;
    /// Leaves slow motion for the session's end: one physics step, then action.
    zx::Routine ExitSlowmoAndDo(std::function<void()> action);

    // Hits and damage.
    /// Full hit points (toughness x 60), health bar shown, damage effects stopped.
    void ResetHitpoint();
    /// Subtracts damage (never below 0, a negative one changes nothing); at 0 the car crashes.
    void TakeDamage(int damage);
    /// A hit's amount as whole hit points, limited to 0..maxHitpoints first (NaN counts as 0).
    static int DamageOf(float amount, int maxHitpoints);
    /// What a hit costs: speed, control, flash, sounds, shake.
    void ProcessCollision(CollisionType type);
    /// The game-over step; collision is null when no contact caused it.
    void GameOverBehavierOnCol(const zx::Collision* collision, bool onCollision);
    /// The wreck: locks, road and spawners stopped, Wrecked raised once. position is unused.
    void WreckCar(zx::Vec3 position);

    // Bombs, score and effects of the car.
    /// The fire button: a bomb goes off when one is carried.
    void ActivateExplosion();
    void Detonate() override;
    /// Bombs = the capacity.
    void InitializeBombs();
    /// (Re)starts the distance score (only with SpeedBasedScore).
    void StartRegisteringTravelledDistance();
    void StopIncrementingScore();
    /// Starts the traffic director's job vehicles when a vehicle-destroying job is active.
    static void RepeatedlySpawnJobVehicle();
    /// Records a hit on a civilian car.
    void RegisterCollisionWithCivilianVehicle(zx::GameObject& civilian);
    /// The job-end drive-off has started.
    bool IsPlayingCoroutine() const { return movingForwardForCutsceneCoroutine.has_value(); }
    /// Every damage effect off: overlay clear, smoke and sparks gone, headlights on again.
    /// The record of the last fraction processed stays.
    void StopAllDamageEffects();

    // Powerups and the job-end drive-off.
    /// Super tyres: steering + 1 and stability + 2 over the stats, capped; twice is as once.
    void ImproveTires();
    /// On: the mass is remembered, the car frozen and made immovable; off: the remembered mass
    /// comes back (a car that never raised its shield keeps its own).
    void SetShield(bool isShieldActive);
    /// The shield tint (pale yellow) on the car's sprite, or white.
    void SetShieldEffect(bool active);
    /// Toggles the tint 2 x times, 0.1 s of game time apart, starting from the current state;
    /// post runs (2 x times + 1) x 0.1 s later.
    void BlinkShieldEffect(int times, std::function<void()> post = {});
    void BlinkShieldEffectThreeTimes() { BlinkShieldEffect(3); }
    /// Drives the car straight up off the screen, reaching 15 units a second within
    /// timeItTakesToReachMaxSpeed seconds; once per car, a second call warns.
    void MoveForwardForCutscene(float timeItTakesToReachMaxSpeed);

    // Authoring operations (never called while the game runs).
    /// The base's collider fitting, then fresh skid-mark emitters at the rear corners.
    void FitCollidersToSprite();
    /// Replaces the skid-mark emitters with two of skidmarkPrefab, 0.2 inside the rear corners
    /// of BodyCollider.
    void InstantiateSkidMarks();

    // Lifecycle.
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnCollisionEnter(const zx::Collision& collision) override;
    void OnTriggerEnter(zx::BoxShape& other) override;
    void OnTriggerExit(zx::BoxShape& other) override;

private:
    // Steering.
    void HandleTouchByUser();
    void StartTouch();
    void NoFinger();
    void RampTimeScale(float direction);
    zx::Vec3 GetTouchPosition() const;
    void RotateTowardsFinger(zx::Vec3 position, float timeDelta);
    float GetRotationTowardsTouchDirection(float touchDirection);
    void RecoverFromCollision(zx::Vec3 position);
    void SaveYFixed();
    // Hits.
    void HandleFrontContact(const zx::Collision& collision);
    void HandleBodyContact(const zx::Collision& collision);
    zx::Routine WaitAndIncrementSpeed(float delay, float targetSpeed);
    zx::Routine ChangeSpeedDueToCollision(float targetSpeed);
    // Effects.
    void MakeHealthIndicatorOverlay();
    void DetermineHeadlights();
    void ApplyDamageThresholdFXs(float percentage);
    void ProcessEffectType(PlayerDamageEffectType effect);
    zx::Routine FlickerHeadlight(zx::Ref<zx::GameObject> headlight);
    void TurnHeadlightOff(zx::GameObject* headlight);
    void StartEngineElectricSparks();
    void StartLightEngineSmoke();
    void StartHeavyEngineSmoke();
    void StopLightEngineSmoke();
    void StopHeavyEngineSmoke();
    void StartSkidMarks();
    void DustCheck();
    void PlaySparks(bool play);
    // Pick-ups.
    void CollectBriefcase();
    zx::Routine ContinuallyIncrementScoreBasedOnSpeed();
    // Drive-off and idle hint.
    zx::Routine ContinuouslyMoveForwardForCutscene(float timeItTakesToReachMaxSpeed);
    zx::Routine LerpRotationForward(float timeItTakesDoFaceForward);
    zx::Routine ContinuallyCheckIfPlayerIsIdling(float maxIdleTime, float idleCheckInterval,
                                                 std::function<void()> doIfPlayerIsIdle);
};

/// Sets the time scale and the physics step that follows it: GameManager::FixedDeltaTime (0.02 s)
/// x the scale.
void SetTimeScaleAndStep(float scale);

}  // namespace Zandrix

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "frame/ContentFiles.h"
#include "frame/GameObjectSingleton.h"
#include "frame/GameplayMode.h"
#include "frame/ISerializableManager.h"
#include "frame/Settings.h"

namespace zx {
class GameObject;
class Transform;
}  // namespace zx

namespace Zandrix {

class BriefcaseSpawner;
class EnemyDestroyerCollider;
class PlayableVehicleLibrary;
struct PlayableVehicleData;
class Road;
class Tutorial;
class bombsSpawner;
class coinsSpawner;
class screenShaker;

/// A span of time, to the microsecond (as the wall clock's dates).
using TimeSpan = std::chrono::microseconds;

/// The process-wide hub of a run: the mode flags, the score and the tuning record that every
/// subsystem reads; the driving scene's road, spawners and effects, looked up and cached for the
/// others; stopping and restarting the world around a wreck; the shared particle effects; the
/// free-cash clock; the best-score report.
///
/// The tuning record: when it starts it downloads "settings.json" from the content host, falls
/// back to the saved copy and then to the built-in one, and loads the file into Settings.
class GameManager : public GameObjectSingleton<GameManager>, public ISerializableManager {
public:
    // Process-wide state (not persisted): each process starts from these values.
    /// The rules and widgets of the runs; every process starts with kStartingGameplayMode.
    static GameplayMode& Mode();
    /// The run's score; the driving screen sets it to 0 at a run's start and adds to it.
    static float& PreciseScore();
    /// PreciseScore rounded down.
    static int Score();
    /// The base physics step in seconds (0.02); whoever changes the time scale sets the physics
    /// step to this times the new time scale.
    static float& FixedDeltaTime();
    /// The Android games-service sign-in succeeded (the home scene writes and reads it).
    static bool& AndroidUserLogged();

    /// The tuning record; every reader reads Settings.Tweaks when it needs a value.
    Zandrix::Settings Settings;
    /// Address of the remote "settings.json"; empty: the content host's address followed by
    /// "/settings.json" (and no download at all when there is no content host).
    std::string remoteGameManagerUrl;
    /// Skips the download: the saved copy, else the built-in one, is loaded.
    bool BypassRemote = false;
    /// The catalogue of drivable cars (the vehicle factory holds the same record).
    std::shared_ptr<PlayableVehicleLibrary> VehicleLibrary;
    /// Coins paid for sharing a score (read by the end-of-run panel).
    float ShareAchievementReward = 100.0f;
    /// Seconds without a hit after which the player's car reminds the player to hit cars.
    float MaxCollisionlessPeriodBeforeShowingMessage = 12.0f;
    /// Templates of the shared particle effects.
    std::string SpeedParticlesPrefab;
    std::string SimpleExplosionParticlesPrefab;
    std::string SuperbombExplosionParticlesPrefab;
    std::string LightSmokeParticlesPrefab;
    std::string HeavySmokeParticlesPrefab;

    // Cached look-ups of the driving scene: the cached object when it is alive, else the first
    // active one of the loaded scenes (searched again while none is found; the tutorial registers
    // itself). Null when there is none.
    zx::Ref<Zandrix::Road> track;
    zx::Ref<Zandrix::Tutorial> tutorial;
    zx::Ref<Zandrix::coinsSpawner> coinsSpawner;
    zx::Ref<Zandrix::BriefcaseSpawner> briefcaseSpawner;
    zx::Ref<Zandrix::bombsSpawner> bombsSpawner;
    zx::Ref<Zandrix::screenShaker> shaker;
    zx::Ref<EnemyDestroyerCollider> destroyer;
    Zandrix::Road* Road();
    Zandrix::Tutorial* Tutorial();
    Zandrix::coinsSpawner* CoinsSpawner();
    Zandrix::BriefcaseSpawner* BriefcaseSpawner();
    Zandrix::bombsSpawner* BombSpawner();
    Zandrix::screenShaker* ScreenShaker();
    EnemyDestroyerCollider* EnemyDestroyer();
    void SetRoad(Zandrix::Road* value);
    void SetTutorial(Zandrix::Tutorial* value);
    void SetCoinsSpawner(Zandrix::coinsSpawner* value);
    void SetBriefcaseSpawner(Zandrix::BriefcaseSpawner* value);
    void SetBombSpawner(Zandrix::bombsSpawner* value);
    void SetScreenShaker(Zandrix::screenShaker* value);
    void SetEnemyDestroyer(EnemyDestroyerCollider* value);

    /// The car to drive: the cached one, else the catalogue's car under "currentCar" (its
    /// default car for an empty or unknown id), cached. Null without a catalogue.
    const PlayableVehicleData* ActiveVehicle();
    /// Replaces the cached car (the car store and the driving screen's store button).
    void SetActiveVehicle(const PlayableVehicleData* vehicle) { activeVehicle = vehicle; }

    /// The screen's height in world units: twice the main camera's orthographic size, taken
    /// once known (13.97, the game camera's, while there is no camera).
    float WorldScreenHeight();

    /// Freezes the world (wreck, end of a run): the road stops, the traffic director goes
    /// 25.5 units down below the screen, the pick-up spawners stop.
    void StopMovement();
    /// Resumes the world after a continue: the road moves, the traffic director spawns again
    /// from (0, 15, 0), the spawners resume and the player's car plays on.
    void StartMovement(bool shouldApplyNormalTimescale);
    /// Destroys every active traffic and police vehicle, then every busting police car.
    void DestroyAllAutonomousVehicles();
    /// Switches off every active train crossing and its two trains.
    void DestroyAllTrains();
    /// Switches off every active barrier.
    void DestroyAllBarriers();

    // Bomb blasts.
    /// Vehicles at or above this y (world units) are out of a blast's reach.
    static constexpr float kBlastHeightLimit = 8.7f;
    /// A blast pushes a vehicle with its mass times this.
    static constexpr float kBlastForceFactor = 1500.0f;
    /// Seconds of game time before an exploding prop inside a blast breaks (and so explodes).
    static constexpr float kExplodingPropDelay = 0.2f;
    /// A blast on the traffic: counts one explosion for an active DetonateExplosionsJob (the
    /// player's car not wrecked), whatever exploded; every active traffic or police vehicle below
    /// y 8.7 and nearer than radius is pushed away (1500 x its mass, for one physics step), loses
    /// its speed and pays its wreck reward; one of a kind that an active
    /// WithoutDamageToVehicleTypeJobRestriction protects fails the job (once: an ended job only
    /// warns).
    static void ActivateExplosionForceOnEnemyCars(zx::Vec3 explosionPosition, float radius);
    /// A blast on the props: every active prop nearer than radius breaks by explosion, an
    /// exploding one 0.2 s later (so blasts chain), any other at once.
    static void ActivateExplosionOnProps(zx::Vec3 explosionPosition, float radius);

    // The job-end cutscene.
    /// Rigid-body mass of the player's car during the cutscene.
    static constexpr float kCutsceneMass = 100.0f;
    /// The car's mass before the cutscene, given back when it ends.
    float startingMass = 0.0f;
    /// The job-end sequence: the car invincible with mass 100 at once, and 1 s of game time
    /// later (on the driving screen, so the wait ends with that scene) the drive-out, after which
    /// the mass and the car's vulnerability come back.
    void MakeInvencibleWaitAndShowCutscene();
    /// The drive-out: speeder mode off, the shield routine stopped, the touch hint hidden, the
    /// road stopping and the car driving up; 2 s after the road stands the session ends (not
    /// busted), then after runs. A car found wrecked or with its session ended (a crash in the
    /// meantime) only runs after: its session has had its one end and continue offer.
    void ShowCutsceneAndDo(std::function<void()> after);

    // Shared particle effects.
    /// A copy of the speed particles under parent (keeping the template's world placement)
    /// that destroys itself after duration seconds of game time.
    void PlaySpeedParticlesFor(zx::Transform& parent, float duration);
    /// A copy of the template under parent (its local placement kept) that explodes at once.
    static void PlayExplosion(const std::string& templateName, zx::Transform& parent);
    void PlaySimpleExplosionParticles(zx::Transform& parent);
    void PlaySuperbombExplosionParticles(zx::Transform& parent);
    /// A copy of the light or heavy smoke under target (local placement); null without one.
    zx::GameObject* PlayLightSmokeParticles(zx::Transform& target);
    zx::GameObject* PlayHeavySmokeParticles(zx::Transform& target);

    // The free-cash clock.
    /// The cooldown after the n-th payment: min(360, floor(3^(n - 1))) minutes, n being the
    /// payments collected (0 minutes before the first).
    static TimeSpan GetTimeNeededForFreeCashToExpire();
    /// Cooldown minus the time since the last payment ("LAST_CASH_DATE"; noon of yesterday when
    /// absent or unreadable): positive while cooling down.
    static TimeSpan GetTimeSpanLeftUntilFreeCash();
    /// When the next payment is due: the last payment plus the cooldown; now when there is no
    /// last payment; noon of yesterday plus the cooldown when its date is unreadable.
    static zx::DateTime GetNextFreeCashFreebieDateTime();
    /// The payment is due (no time left).
    static bool IsFreeCashFreebieTime();

    /// Stores newScore as the best score, then submits it to every leaderboard, in order,
    /// without waiting for results.
    void ReportHighscore(int newScore);

    /// Starts the tuning file's routine and takes the world screen height.
    void OnStart() override;

    bool HasSavedSerialization(const ISerializableLibrary& serializableLibrary) const override;
    bool SaveSerialization(const ISerializableLibrary& serializableLibrary) override;
    /// Sends the debug event "LoadSerialization at path: " + path, then reads the saved copy
    /// into the record; a missing copy is logged and sent as an error.
    bool LoadSerialization(ISerializableLibrary& serializableLibrary) override;

    /// The loading routine of the tuning record (download, saved copy, built-in copy; see
    /// ContentFiles::DownloadAndLoad). Every copy passes Settings::Check before it is saved or
    /// loaded.
    zx::Routine DownloadRemoteSettingsAndLoadThem();
    /// Starts the loading routine again.
    void LoadRemoteSerialization();
    /// Whether the loading routine is running.
    bool IsLoadingSettings() const { return loading_.IsRunning(); }

private:
    // The tuning record's file, as the content-file routine loads it.
    ContentFileLoad SettingsFile();
    // The time of the last free-cash payment: stored, or noon of yesterday when absent or
    // unreadable (the latter logged and reported).
    static zx::DateTime LastCashDateOrDefault();

    zx::RoutineHandle loading_;
    const PlayableVehicleData* activeVehicle = nullptr;
    float wordScreenHeight = 0.0f;
};

}  // namespace Zandrix

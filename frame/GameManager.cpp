/*
 * Holds the run's shared state and acts on the driving scene for other subsystems. Mode, score and
 * physics step live in process-wide storage, while scene objects are found on first use and cached
 * per manager. The world is stopped and restarted through those look-ups; blasts search the scene
 * for vehicles and props and report to the active job. The job-end cutscene is a chain of
 * callbacks that ends by giving the car its mass and vulnerability back. The free-cash clock works
 * from stored preferences alone, and the tuning record is loaded by a routine started in OnStart.
 */
#include "frame/GameManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "frame/ContentFiles.h"
#include "frame/CoroutineHelper.h"
#include "frame/FlagsHelper.h"
#include "frame/GameCenterSocial.h"
#include "frame/LeaderboardIds.h"
#include "frame/Preferences.h"
#include "frame/ProcessStatics.h"
#include "frame/SerializationPaths.h"
#include "progression/DetonateExplosionsJob.h"
#include "progression/JobManager.h"
#include "progression/Tutorial.h"
#include "progression/WithoutDamageToVehicleTypeJobRestriction.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/Road.h"
#include "road/camera/screenShaker.h"
#include "road/effects/SpeedParticles.h"
#include "road/pickups/BriefcaseSpawner.h"
#include "road/pickups/bombsSpawner.h"
#include "road/pickups/coinsSpawner.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/Barrier.h"
#include "traffic/CarSpawner.h"
#include "traffic/ExplodingProp.h"
#include "traffic/ExplosionParticles.h"
#include "traffic/PlayerBustedPolice.h"
#include "traffic/TrainCrossing.h"

namespace Zandrix {
namespace {

// The accessors below hand out references into this record, so a caller's write is seen at once by
// every other reader.
struct RunState {
    GameplayMode mode = kStartingGameplayMode;
    float preciseScore = 0.0f;
    float fixedDeltaTime = 0.02f;
    bool androidUserLogged = false;
};

zx::AnalyticsService& Analytics() {
    return zx::Services::Current().analytics();
}

// The game camera's screen height, used while no camera tells it.
constexpr float kDefaultWorldScreenHeight = 13.97f;
// Where the traffic director goes while the world stands, and where it restarts.
constexpr zx::Vec3 kTrafficDirectorStopOffset{0.0f, -25.5f, 0.0f};
constexpr zx::Vec3 kTrafficDirectorRestartPosition{0.0f, 15.0f, 0.0f};

// The cached object while it is alive, else the first active one of the loaded scenes; the
// result is cached also when it is null.
template <class T>
T* CachedLookUp(zx::Ref<T>& cache) {
    // A cached null fails this test, so the next call searches again and finds an object that has
    // appeared since.
    if (cache)
        return cache.Get();
    T* found = zx::Engine::Current().FindFirstOfType<T>();
    cache = found;
    return found;
}

zx::Clock& Clock() {
    return zx::Services::Current().clock();
}

}  // namespace

GameplayMode& GameManager::Mode() {
    return ProcessStatics::Get<RunState>().mode;
}

float& GameManager::PreciseScore() {
    return ProcessStatics::Get<RunState>().preciseScore;
}

int GameManager::Score() {
    // The floor matters below zero: 99.9 gives 99 either way, but -0.5 gives -1 where a bare cast
    // would give 0.
    return static_cast<int>(std::floor(PreciseScore()));
}

float& GameManager::FixedDeltaTime() {
    return ProcessStatics::Get<RunState>().fixedDeltaTime;
}

bool& GameManager::AndroidUserLogged() {
    return ProcessStatics::Get<RunState>().androidUserLogged;
}

void GameManager::OnStart() {
    // The address has to be filled in before the load starts, because SettingsFile reads it at
    // that moment. An address that is already set is kept.
    if (remoteGameManagerUrl.empty())
        remoteGameManagerUrl = zx::Services::Current().ContentUrl(Settings::kFilename);
    LoadRemoteSerialization();
    if (const zx::Camera* camera = zx::Camera::main())
        wordScreenHeight = 2.0f * camera->orthographicSize;
}

// ---- Cached look-ups ----------------------------------------------------------------------------

Zandrix::Road* GameManager::Road() {
    return CachedLookUp(track);
}

Zandrix::Tutorial* GameManager::Tutorial() {
    return CachedLookUp(tutorial);
}

Zandrix::coinsSpawner* GameManager::CoinsSpawner() {
    return CachedLookUp(coinsSpawner);
}

Zandrix::BriefcaseSpawner* GameManager::BriefcaseSpawner() {
    return CachedLookUp(briefcaseSpawner);
}

Zandrix::bombsSpawner* GameManager::BombSpawner() {
    return CachedLookUp(bombsSpawner);
}

Zandrix::screenShaker* GameManager::ScreenShaker() {
    return CachedLookUp(shaker);
}

EnemyDestroyerCollider* GameManager::EnemyDestroyer() {
    return CachedLookUp(destroyer);
}

// The setters fill the same cache that the getters read: a live object given here is returned
// without a search, and null makes the next getter call search again.
void GameManager::SetRoad(Zandrix::Road* value) {
    track = value;
}
void GameManager::SetTutorial(Zandrix::Tutorial* value) {
    tutorial = value;
}
void GameManager::SetCoinsSpawner(Zandrix::coinsSpawner* value) {
    coinsSpawner = value;
}
void GameManager::SetBriefcaseSpawner(Zandrix::BriefcaseSpawner* value) {
    briefcaseSpawner = value;
}
void GameManager::SetBombSpawner(Zandrix::bombsSpawner* value) {
    bombsSpawner = value;
}
void GameManager::SetScreenShaker(Zandrix::screenShaker* value) {
    shaker = value;
}
void GameManager::SetEnemyDestroyer(EnemyDestroyerCollider* value) {
    destroyer = value;
}

const PlayableVehicleData* GameManager::ActiveVehicle() {
    // Once a car is cached, a change of the CurrentCar preference alone has no effect here;
    // SetActiveVehicle has to be called too. The pointer is a plain one and owns nothing, so the
    // vehicle's record must outlive its use.
    if (activeVehicle)
        return activeVehicle;
    if (!VehicleLibrary) {
        zx::Log::Error("GameManager has no vehicle library");
        return nullptr;
    }
    activeVehicle =
        VehicleLibrary->GetVehicleById(Preferences::GetString(Preferences::Keys::CurrentCar));
    return activeVehicle;
}

float GameManager::WorldScreenHeight() {
    // Zero means not measured yet. The default height is returned without being stored, so a
    // camera that appears later is still measured; an orthographic size of 5 then gives a height
    // of 10.
    if (wordScreenHeight == 0.0f) {
        const zx::Camera* camera = zx::Camera::main();
        if (!camera)
            return kDefaultWorldScreenHeight;
        wordScreenHeight = 2.0f * camera->orthographicSize;
    }
    return wordScreenHeight;
}

// ---- Stopping and restarting the world ----------------------------------------------------------

void GameManager::StopMovement() {
    // Each part is handled on its own, so a missing one does not keep the others from stopping. A
    // scene without a road or traffic director is logged as an error; a missing spawner is passed
    // over silently.
    if (Zandrix::Road* road = Road())
        road->shouldMove = false;
    else
        zx::Log::Error("StopMovement found no road");
    // This is a relative move, so two stops in a row lower the director by 51 units. StartMovement
    // sets an absolute position and so undoes any number of stops.
    if (CarSpawner* director = CarSpawner::Instance())
        director->transform().Translate(kTrafficDirectorStopOffset);
    else
        zx::Log::Error("StopMovement found no traffic director");
    if (Zandrix::BriefcaseSpawner* briefcases = BriefcaseSpawner())
        briefcases->StopSpawning();
    if (Zandrix::coinsSpawner* coins = CoinsSpawner())
        coins->Stop();
    if (Zandrix::bombsSpawner* bombs = BombSpawner())
        bombs->Stop();
}

void GameManager::StartMovement(bool shouldApplyNormalTimescale) {
    if (Zandrix::Road* road = Road())
        road->shouldMove = true;
    else
        zx::Log::Error("StartMovement found no road");
    if (CarSpawner* director = CarSpawner::Instance()) {
        director->start = true;
        director->transform().SetPosition(kTrafficDirectorRestartPosition);
    } else {
        zx::Log::Error("StartMovement found no traffic director");
    }
    if (Zandrix::BriefcaseSpawner* briefcases = BriefcaseSpawner())
        briefcases->ResumeSpawning();
    if (Zandrix::coinsSpawner* coins = CoinsSpawner())
        coins->Resume();
    if (Zandrix::bombsSpawner* bombs = BombSpawner())
        bombs->Resume();
    // The car comes last, when the road, the traffic and the spawners are already running again.
    if (VehicleController* car = VehicleController::Instance())
        car->continuePlaying(shouldApplyNormalTimescale);
}

void GameManager::DestroyAllAutonomousVehicles() {
    zx::Engine& engine = gameObject().engine();
    // The list may hold entries whose object has been destroyed already; the IsAlive test keeps
    // them from being touched again.
    for (AutonomousVehicle* vehicle : engine.FindAllOfType<AutonomousVehicle>())
        if (vehicle->IsAlive())
            engine.Destroy(vehicle->gameObject());
    for (PlayerBustedPolice* police : engine.FindAllOfType<PlayerBustedPolice>())
        if (police->IsAlive())
            engine.Destroy(police->gameObject());
}

void GameManager::DestroyAllTrains() {
    // The trains are switched off through their own references as well as the crossing, and either
    // reference may be unset.
    for (TrainCrossing* crossing : gameObject().engine().FindAllOfType<TrainCrossing>()) {
        crossing->gameObject().SetActive(false);
        if (crossing->LeftTrain)
            crossing->LeftTrain->SetActive(false);
        if (crossing->RightTrain)
            crossing->RightTrain->SetActive(false);
    }
}

void GameManager::DestroyAllBarriers() {
    // Barriers are only deactivated, not destroyed, so the same objects can be switched on again.
    for (Barrier* barrier : gameObject().engine().FindAllOfType<Barrier>())
        barrier->gameObject().SetActive(false);
}

// ---- Bomb blasts --------------------------------------------------------------------------------

void GameManager::ActivateExplosionForceOnEnemyCars(zx::Vec3 explosionPosition, float radius) {
    const VehicleController* car = VehicleController::Instance();
    JobManager* jobs = JobManager::ExistingInstance();
    // This counts once per blast, ahead of the vehicle loop, so a blast that reaches no vehicle
    // counts too. The IsJobType test has to stay in front of the static_cast, which checks nothing
    // itself.
    if (car && !car->isCarWrecked && jobs && jobs->AreJobsActive() &&
        jobs->IsJobType<DetonateExplosionsJob>())
        static_cast<DetonateExplosionsJob*>(jobs->GetActiveJob())->IncrementDetonatedExplosions();
    for (AutonomousVehicle* vehicle : zx::Engine::Current().FindAllOfType<AutonomousVehicle>()) {
        // Liveness is tested inside the loop because handling one vehicle may end others that are
        // already in the list.
        if (!vehicle->IsAlive() || !vehicle->gameObject().activeInHierarchy())
            continue;
        const zx::Vec3 at = vehicle->transform().position();
        // Distance is measured in the x-y plane and depth is ignored. A vehicle 3 across and 4 up
        // from the blast is 5 away: a radius of 6 reaches it, a radius of 5 does not, since the
        // edge itself is outside.
        if (at.y >= kBlastHeightLimit || (at - explosionPosition).xy().Length() >= radius)
            continue;
        // The Body reference is preferred; the component search serves vehicles that have none
        // set. A vehicle without any body is not pushed but still loses its speed and pays its
        // reward.
        zx::RigidBody* body =
            vehicle->Body ? vehicle->Body.Get() : vehicle->GetComponent<zx::RigidBody>();
        // The force grows with the mass so that heavy and light vehicles are pushed alike: mass 2
        // gets 3000 and mass 4 gets 6000, both 1500 per unit of mass.
        if (body)
            body->AddBlastForce(body->mass() * kBlastForceFactor, explosionPosition.xy(), radius);
        vehicle->resetSpeedByBomb();
        vehicle->RewardOnCollision();
        // Asked again for every vehicle: an earlier one may have ended the job.
        if (!jobs || !jobs->AreJobsActive())
            continue;
        // The cast gives null both for a job without a restriction and for a restriction of
        // another kind, so one test below covers both cases.
        const auto* restriction = dynamic_cast<const WithoutDamageToVehicleTypeJobRestriction*>(
            jobs->GetActiveJob()->Restriction.get());
        // The types are compared as bit masks. A restriction of value 5 (bits 1 and 4) is broken
        // by a vehicle of type 4, as 5 & 4 is 4, but not by one of type 2, as 5 & 2 is 0.
        if (restriction && FlagsHelper::IsSet(restriction->GetVehicleType(), vehicle->Type))
            jobs->FailJob();
    }
}

void GameManager::ActivateExplosionOnProps(zx::Vec3 explosionPosition, float radius) {
    for (Prop* prop : zx::Engine::Current().FindAllOfType<Prop>()) {
        if (!prop->IsAlive() || !prop->gameObject().activeInHierarchy())
            continue;
        // The same flat distance as for vehicles, but with no height limit: a prop high on the
        // screen is reached too.
        if ((prop->transform().position() - explosionPosition).xy().Length() >= radius)
            continue;
        // The exploding kind has to be picked out first, since it is also a Prop and would
        // otherwise break at once, without the delay that spreads a chain of blasts over time.
        if (auto* exploding = dynamic_cast<ExplodingProp*>(prop))
            exploding->WaitAndBreakWithBomb(kExplodingPropDelay);
        else
            prop->Break(true);
    }
}

// ---- The job-end cutscene -----------------------------------------------------------------------

void GameManager::MakeInvencibleWaitAndShowCutscene() {
    VehicleController* car = VehicleController::Instance();
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    // Both objects are checked before anything is changed, so a failed call leaves the car's mass
    // and vulnerability as they were.
    if (!car || !screen) {
        zx::Log::Error("The job-end cutscene needs the player's car and the driving screen");
        return;
    }
    car->InvencibleMode = true;
    if (zx::RigidBody* body = car->carRigidbody.Get()) {
        // The mass has to be saved before it is overwritten, as the closing callback restores it
        // from this field.
        startingMass = body->mass();
        body->SetMass(kCutsceneMass);
    }
    // The callbacks run seconds later, when the car or this manager may be gone. They hold Refs
    // and test them instead of keeping plain pointers.
    zx::Ref<VehicleController> held = car;
    zx::Ref<GameManager> self = this;
    auto after = [held, self] {
        VehicleController* c = held.Get();
        if (!c || !self)
            return;
        // The body is fetched again here instead of being captured, so one that has gone in the
        // meantime is simply skipped.
        if (zx::RigidBody* body = c->carRigidbody.Get())
            body->SetMass(self->startingMass);
        c->InvencibleMode = false;
    };
    screen->StartRoutine(CoroutineHelper::WaitAndDo(
        1.0f,
        [self, after] {
            if (self)
                self->ShowCutsceneAndDo(after);
        },
        false));
}

void GameManager::ShowCutsceneAndDo(std::function<void()> after) {
    // Wraps the caller's function so that an empty one is accepted and both paths below can call
    // it without a test.
    auto finish = [after] {
        if (after)
            after();
    };
    // Asked twice: before the drive-out begins and again when the road has stopped. A missing car
    // counts as a finished session, so a false answer also proves that there is a car to use.
    auto sessionOver = [] {
        const VehicleController* car = VehicleController::Instance();
        return !car || car->isCarWrecked || car->onContinueScreen;
    };
    if (sessionOver()) {
        finish();
        return;
    }
    Zandrix::Road* road = Road();
    if (road)
        road->SetSpeederMode(false, 3.0f);
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance()) {
        screen->ShieldDeflectorCoroutine.Stop();
        if (screen->TouchAreaIndicator)
            screen->TouchAreaIndicator->SetActive(false);
    }
    // With a crash on the way, only EndSession is skipped. The finish call runs in both cases,
    // which is what gives the car its mass and vulnerability back.
    auto post = [sessionOver, finish] {
        // A crash during the drive-out has ended the session already.
        if (!sessionOver())
            VehicleController::Instance()->EndSession(false);
        finish();
    };
    if (road)
        road->ProgressivellyStopForCutscene(post);
    else
        zx::Log::Error("The job-end cutscene found no road");
    // No null test is needed for the car here, because the sessionOver test above has already
    // returned when there is none.
    VehicleController::Instance()->MoveForwardForCutscene(0.25f);
}

// ---- Particles ----------------------------------------------------------------------------------

void GameManager::PlaySpeedParticlesFor(zx::Transform& parent, float duration) {
    zx::GameObject* copy = gameObject().engine().Instantiate(SpeedParticlesPrefab);
    if (!copy)
        return;
    // The copy is made without a parent and attached afterwards; the true argument keeps its world
    // placement, unlike PlayExplosion, which instantiates directly under the parent.
    copy->transform().SetParent(&parent, true);
    if (auto* particles = copy->GetComponent<SpeedParticles>())
        particles->SelfDestructIn(duration);
    else
        zx::Log::Error(SpeedParticlesPrefab + " has no SpeedParticles");
}

void GameManager::PlayExplosion(const std::string& templateName, zx::Transform& parent) {
    zx::GameObject* copy = zx::Engine::Current().Instantiate(templateName, &parent);
    if (!copy)
        return;
    // A template without the component is logged, but its copy stays in the scene under the
    // parent.
    if (auto* explosion = copy->GetComponent<ExplosionParticles>())
        explosion->Explode();
    else
        zx::Log::Error(templateName + " has no ExplosionParticles");
}

void GameManager::PlaySimpleExplosionParticles(zx::Transform& parent) {
    PlayExplosion(SimpleExplosionParticlesPrefab, parent);
}

void GameManager::PlaySuperbombExplosionParticles(zx::Transform& parent) {
    PlayExplosion(SuperbombExplosionParticlesPrefab, parent);
}

// The manager keeps no reference to the smoke, so a caller that wants to end it has to hold on to
// the returned pointer.
zx::GameObject* GameManager::PlayLightSmokeParticles(zx::Transform& target) {
    return gameObject().engine().Instantiate(LightSmokeParticlesPrefab, &target);
}

zx::GameObject* GameManager::PlayHeavySmokeParticles(zx::Transform& target) {
    return gameObject().engine().Instantiate(HeavySmokeParticlesPrefab, &target);
}

// ---- The free-cash clock ------------------------------------------------------------------------

TimeSpan GameManager::GetTimeNeededForFreeCashToExpire() {
    const int n = Preferences::GetNumberOfCollectedCashGifts();
    // For n from 0 to 7 this gives 0, 1, 3, 9, 27, 81, 243 and 360 minutes. At 0 the power is a
    // third and the floor makes it 0; at 7 it would be 729, so the cap takes over.
    const float minutes = std::min(360.0f, std::floor(std::pow(3.0f, static_cast<float>(n - 1))));
    return std::chrono::duration_cast<TimeSpan>(
        std::chrono::duration<double, std::ratio<60>>(static_cast<double>(minutes)));
}

// The fallback is at least 12 hours old at any time of today, which is more than the longest
// cooldown of 6 hours. So a payment is due with it whatever the number of gifts collected.
zx::DateTime GameManager::LastCashDateOrDefault() {
    // Noon of yesterday: the first payment is due at once.
    const zx::DateTime fallback = Clock().Today().AddSeconds(-12.0 * 3600.0);
    if (!Preferences::HasKey(Preferences::Keys::LAST_CASH_DATE))
        return fallback;
    const std::string stored = Preferences::GetString(Preferences::Keys::LAST_CASH_DATE);
    if (std::optional<zx::DateTime> last = zx::ParseDateTime(stored))
        return *last;
    zx::Log::Error("Failed to parse last cash date.\n  '" + stored +
                   "' is not a date and time\n  at GameManager::LastCashDateOrDefault");
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Error,
                           "Failed to parse last cash date. LAST_CASH_DATE:" + stored);
    return fallback;
}

TimeSpan GameManager::GetTimeSpanLeftUntilFreeCash() {
    const zx::DateTime last = LastCashDateOrDefault();
    // The tick difference is taken directly as microseconds. With a last payment at 10:00 and a
    // cooldown of 9 minutes, 10:04 leaves 5 minutes, 10:09 leaves zero and later times give a
    // negative span.
    const TimeSpan sinceLast(Clock().Now().ticks - last.ticks);
    return GetTimeNeededForFreeCashToExpire() - sinceLast;
}

bool GameManager::IsFreeCashFreebieTime() {
    // Zero counts as due, so the payment opens at the exact end of the cooldown.
    return GetTimeSpanLeftUntilFreeCash() <= TimeSpan::zero();
}

zx::DateTime GameManager::GetNextFreeCashFreebieDateTime() {
    // The key is tested here because LastCashDateOrDefault would hide its absence behind the
    // fallback date. With a stored date the result can lie in the past, which means that the
    // payment is already due.
    if (!Preferences::HasKey(Preferences::Keys::LAST_CASH_DATE)) {
        Analytics().ErrorEvent(zx::AnalyticsSeverity::Error,
                               "Couldn't find last cash date - assuming it was now");
        return Clock().Now();
    }
    const zx::DateTime last = LastCashDateOrDefault();
    return zx::DateTime{last.ticks + GetTimeNeededForFreeCashToExpire().count()};
}

// ---- Best score ---------------------------------------------------------------------------------

void GameManager::ReportHighscore(int newScore) {
    // The score is stored without a comparison with the old one, so the caller must already know
    // that it is a new best.
    Preferences::SetInt(Preferences::Keys::BestScore, newScore);
    zx::Services& services = zx::Services::Current();
    zx::GamesService& games = services.games();
    // Android gets three submissions from the calls below, iOS two and other platforms one.
    const int64_t score = newScore;
    // The Android games-service plug-in.
    if (services.platform() == zx::PlatformIdentity::Android)
        games.SubmitScore(AndroidLeaderboardId, score, "", nullptr);
    GameCenterSocial::ReportScore(score);
    // The iOS game center.
    if (services.platform() == zx::PlatformIdentity::IOS)
        games.SubmitScore(GameCenterSocial::LeaderboardID, score, kGameCenterScoreContext, nullptr);
    // The engine's social platform, whatever it is on this build.
    games.SubmitScore(AndroidLeaderboardId, score, "", [](bool, const std::string&) {});
}

void GameManager::LoadRemoteSerialization() {
    // The previous run is stopped first, so that two loads do not write into Settings at the same
    // time.
    loading_.Stop();
    loading_ = StartRoutine(DownloadRemoteSettingsAndLoadThem());
}

bool GameManager::HasSavedSerialization(const ISerializableLibrary& serializableLibrary) const {
    return ContentFiles::HasSaved(serializableLibrary);
}

bool GameManager::SaveSerialization(const ISerializableLibrary& serializableLibrary) {
    return ContentFiles::Save(serializableLibrary);
}

bool GameManager::LoadSerialization(ISerializableLibrary& serializableLibrary) {
    const std::optional<std::string> text = ContentFiles::ReadSaved(serializableLibrary);
    // False stands for both a missing copy and a text that the record could not read; Deserialize
    // is not called without a text.
    return text && serializableLibrary.Deserialize(*text);
}

ContentFileLoad GameManager::SettingsFile() {
    ContentFileLoad file;
    // The record, the keeper and the log callback all point back into this manager, so the
    // returned description must not be used after the manager is gone.
    file.record = &Settings;
    file.keeper = this;
    file.remoteUrl = remoteGameManagerUrl;
    file.bypassRemote = BypassRemote;
    file.check = [](std::string_view text) { return Settings::Check(text); };
    // The speed is read when the callback runs, not when it is built, so it shows the value that
    // Settings holds by then.
    file.logLoaded = [this](std::string_view via) {
        zx::Log::Info(zx::Format("Loaded Settings via {0} file. Player starting speed is: {1}", via,
                                 Settings.Tweaks.PlayerStartingSpeed));
    };
    return file;
}

zx::Routine GameManager::DownloadRemoteSettingsAndLoadThem() {
    // SettingsFile is evaluated at the call itself, so a later change of BypassRemote takes effect
    // only when the load is started again.
    return ContentFiles::DownloadAndLoad(SettingsFile());
}

}  // namespace Zandrix

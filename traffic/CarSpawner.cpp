/*
 * Decides when and where traffic and police cars appear. A chain of routines switches the mode
 * between Normal, Heavy and Pursuit, with one link starting the next and ActiveCoroutine holding
 * the current one. In Normal and Heavy, OnFrame runs down NormalTrafficTimer and puts a random
 * civilian vehicle on a free lane ahead; in Pursuit it stands aside while PursuitMode drives the
 * heat level manager through roadblocks and waves. Job vehicles come from a separate routine that
 * restarts itself. The spawn paths share the lane points, whose occupancy checkers tell which are
 * free, and they return null when nothing could be placed.
 */
#include "traffic/CarSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "frame/Bus.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/ProcessStatics.h"
#include "progression/DestroyVehiclesJob.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"
#include "progression/Tutorial.h"
#include "road/Environment.h"
#include "road/LaneSpawn.h"
#include "road/Road.h"
#include "road/Vehicle.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PregamePowerupPanel.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/PoliceChaser.h"
#include "traffic/PoliceVehicleLibrary.h"
#include "traffic/PropSpawner.h"
#include "traffic/TrainCrossing.h"

namespace Zandrix {

namespace {

bool IsCarWrecked() {
    const VehicleController* car = VehicleController::Instance();
    return car && car->isCarWrecked;
}

bool IsTutorialVideoPlaying() {
    const Tutorial* tutorial = GameManager::Instance().Tutorial();
    return tutorial && tutorial->tutorialVideo;
}

// Without a driving screen the answer is no, so traffic holds back until the screen exists and has
// been touched.
bool ThumbHasBeenPressed() {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    return screen && screen->ThumbHasBeenPressedForTheFirstTime;
}

// A missing point is never free, while a point that has no occupancy checker counts as free at all
// times.
bool IsFree(const LaneSpawn* point) {
    return point && (!point->CanSpawn || point->CanSpawn->canSpawnCar);
}

const char* ModeName(CarSpawner::TrafficMode mode) {
    switch (mode) {
        case CarSpawner::TrafficMode::Normal:
            return "Normal";
        case CarSpawner::TrafficMode::Heavy:
            return "Heavy";
        case CarSpawner::TrafficMode::Pursuit:
            return "Pursuit";
    }
    return "Normal";
}

// The member names of the kinds set, joined as flag enumerations print ("None" for 0).
std::string VehicleTypeName(VehicleType type) {
    static const std::pair<VehicleType, const char*> kNames[] = {
        {VehicleType::SmallVehicle, "SmallVehicle"},
        {VehicleType::BigVehicle, "BigVehicle"},
        {VehicleType::PoliceVehicle, "PoliceVehicle"},
        {VehicleType::TankerTruck, "TankerTruck"},
        {VehicleType::PickupTruck, "PickupTruck"},
        {VehicleType::CementTruck, "CementTruck"},
        {VehicleType::Bus, "Bus"},
        {VehicleType::CivilianVehicle, "CivilianVehicle"},
        {VehicleType::BlueBus, "BlueBus"},
        {VehicleType::YellowBus, "YellowBus"},
        {VehicleType::PoliceCruiser, "PoliceCruiser"},
        {VehicleType::PoliceJeep, "PoliceJeep"},
        {VehicleType::SwatTruck, "SwatTruck"},
        {VehicleType::RedSemi, "RedSemi"},
        {VehicleType::YellowSemi, "YellowSemi"},
        {VehicleType::RedDumpTruck, "RedDumpTruck"},
        {VehicleType::RedBoxTruck, "RedBoxTruck"},
    };
    std::string name;
    for (const auto& [bit, text] : kNames)
        if (FlagsHelper::IsSet(type, bit))
            name += (name.empty() ? "" : ", ") + std::string(text);
    return name.empty() ? "None" : name;
}

// A type of its own for the count, since ProcessStatics::Get looks its value up by type.
struct RoadBlockHits {
    int count = 0;
};

}  // namespace

// Returns a reference, so callers can count on it directly and PursuitMode can set it back to 0
// for a new chase.
int& CarSpawner::rodeBlockGotHit() {
    return ProcessStatics::Get<RoadBlockHits>().count;
}

void CarSpawner::OnCreate() {
    StaticInstance<CarSpawner>() = this;
}

// Clearing start holds back both OnFrame and RepeatedlySpawnJobVehicle until it is set again;
// HasStartedSpawning is a second gate, opened when the pregame wait ends. The mode chain starts at
// once and does not wait for either.
void CarSpawner::OnStart() {
    generatedModes.clear();
    NormalTrafficTimer = VehicleSpawnDelay;
    start = false;
    Bus& bus = Bus::Instance();
    bus.Wrecked.Add(*this, [this] { SpawnBustedCarsComingFromBottom(); });
    ActiveCoroutine = StartRoutine(RepeatedlyWaitAndChangeSpawningMode());
    StartRoutine(WaitForEndOfPregameAndDo([this] { HasStartedSpawning = true; }));
    bus.ChasingStarted.Add(*this, [this] { chaseInOngoing = true; });
    // The flag outlasts the chase by 3 s, which keeps job vehicles away a little longer than the
    // chase itself.
    bus.ChasingStop.Add(
        *this, [this] { StartRoutine(WaitAndDo(3.0f, [this] { chaseInOngoing = false; })); });
}

void CarSpawner::OnFrame() {
    if (testingMode == TestingMode::Chasers || !start || IsCarWrecked() ||
        IsTutorialVideoPlaying() || !ThumbHasBeenPressed() || !HasStartedSpawning)
        return;
    // The timer does not run down during a pursuit, because SpawnCar is not reached.
    if (mode == TrafficMode::Pursuit)
        return;
    const std::vector<AutonomousVehicleTemplate> cars = GetAllNonPoliceVehicles();
    // The factor multiplies the wait between two spawns, so a larger one means thinner traffic. A
    // TutorialSpawnFactor of 2 gives 1 / 2 = 0.5, half the usual wait.
    float factor =
        Preferences::IsTutorialRunning() ? 1.0f / TutorialSpawnFactor : NormalTrafficFactor;
    if (mode == TrafficMode::Heavy) {
        const Environment* environment = Environment::Instance();
        const bool night =
            environment && environment->NightLight && environment->NightLight->activeInHierarchy();
        // Heavy traffic applies by day only; at night the factor chosen above stays. A scene
        // without an environment or a night light counts as day.
        if (!night)
            factor = HeavyTrafficFactor;
    }
    SpawnCar(cars, factor);
}

// ---- Modes -----------------------------------------------------------------------------------

zx::Routine CarSpawner::RepeatedlyWaitAndChangeSpawningMode() {
    // After a chase the next mode follows without the random wait.
    const float delay = mode == TrafficMode::Pursuit
                            ? 0.0f
                            : zx::Random::Range(MinimumModeSwitchDelay, MaximumModeSwitchDelay);
    // The mode cannot change during the tutorial. The delay was drawn before this loop and is
    // waited in full after it, so the tutorial's length is added to it.
    while (Preferences::IsTutorialRunning())
        co_await zx::WaitSeconds{0.5f};
    co_await zx::WaitSeconds{delay};

    TrafficMode next = TrafficMode::Pursuit;
    // The first switch leads to a pursuit whatever the history; the later ones are drawn by
    // ChooseNextMode.
    if (!hasPlayedFirstChase) {
        zx::Log::Info("!hasPlayedFirstChase");
        hasPlayedFirstChase = true;
    } else {
        zx::Log::Info("hasPlayedFirstChase");
        next = ChooseNextMode();
    }
    // Must be set before the next link starts: that routine reads mode to choose between no delay
    // and a random one.
    mode = next;
    if (mode == TrafficMode::Pursuit) {
        ActiveCoroutine = StartRoutine(PursuitMode());
    } else {
        zx::Log::Info("isNormal mode");
        ActiveCoroutine = StartRoutine(RepeatedlyWaitAndChangeSpawningMode());
    }
    zx::Log::Info(std::string("Traffic mode is now ") + ModeName(next));
    generatedModes.push_back(next);
}

// Draws a mode other than the current one. With the history Pursuit, Normal, Heavy and the mode
// Heavy, the candidates are Normal and Pursuit; when the second rule applies, it looks at entry 3
// - 2 = 1, Normal, and leaves Pursuit. Two candidates remain after the first filter and the second
// removes at most one, so the final draw always has something to pick from.
CarSpawner::TrafficMode CarSpawner::ChooseNextMode() {
    std::vector<TrafficMode> candidates;
    for (TrafficMode m : {TrafficMode::Normal, TrafficMode::Heavy, TrafficMode::Pursuit})
        if (m != mode)
            candidates.push_back(m);
    // About half of the time the mode before the last one sits out too.
    if (zx::Random::value() >= 0.5f && generatedModes.size() >= 3) {
        const TrafficMode beforeLast = generatedModes[generatedModes.size() - 2];
        std::erase(candidates, beforeLast);
    }
    return candidates[static_cast<size_t>(
        zx::Random::Range(0, static_cast<int>(candidates.size())))];
}

// One whole chase: a sign and a roadblock, the waves of the active heat level, then a closing sign
// and roadblock. The mode stays Pursuit throughout, which keeps civilian traffic and job vehicles
// off the road.
zx::Routine CarSpawner::PursuitMode() {
    rodeBlockGotHit() = 0;
    // The chase does not begin while a train crossing exists; the check is repeated at short
    // random intervals.
    while (IsTrainCrossingWithinViewport()) {
        zx::Log::Warning("Train Within Viewport");
        co_await zx::WaitSeconds{zx::Random::Range(0.2f, 0.5f)};
    }
    co_await zx::WaitSeconds{zx::Random::Range(2.5f, 3.0f)};

    HeatLevelManager& heat = HeatLevelManager::Instance();
    const PropSpawner* props = PropSpawner::ExistingInstance();
    const std::shared_ptr<Zandrix::PropLibrary> propLibrary = props ? props->PropLibrary : nullptr;
    // The sign comes up 1 s before the roadblock is spawned, so the player is warned first.
    ShowPoliceBlockadeSign();
    co_await zx::WaitSeconds{1.0f};
    heat.SpawnRoadBlock(PoliceVehicleLibrary, propLibrary);
    co_await zx::WaitSeconds{1.0f};

    // A wreck this early leaves the mode at Pursuit: the respawn after the continue offer
    // starts a new chase.
    if (IsCarWrecked())
        co_return;
    heat.ShowHeatLevel();
    // Sent only after the wreck check above, so a chase that ends there never sets chaseInOngoing.
    Bus::Instance().ChasingStarted();
    co_await zx::WaitSeconds{zx::Random::Range(2.5f, 4.0f)};

    // The level is fetched again on each pass, and a null level ends the waves. With Waves at 3, i
    // runs through 0, 1 and 2.
    for (int i = 0; heat.ActiveHeatLevel() && i < heat.ActiveHeatLevel()->Waves; ++i) {
        heat.SpawnChasers(PoliceVehicleLibrary);
        co_await zx::WaitSeconds{zx::Random::Range(0.5f, 2.0f)};
        heat.SpawnStoppers(PoliceVehicleLibrary);
        // The next wave, or the closing roadblock after the last one, waits until the manager
        // reports this wave cleared.
        while (!heat.IsWaveCleared())
            co_await zx::WaitSeconds{zx::Random::Range(0.2f, 0.5f)};
    }

    ShowPoliceBlockadeSign();
    co_await zx::WaitSeconds{zx::Random::Range(3.5f, 4.0f)};
    heat.SpawnRoadBlock(PoliceVehicleLibrary, propLibrary);
    // Raised after the closing roadblock has been requested, so the new level comes into play once
    // this chase has made its last spawn.
    heat.IncrementHeatLevel();
    Bus::Instance().ChasingStop();
    co_await zx::WaitSeconds{zx::Random::Range(1.0f, 2.0f)};
    // The mode is still Pursuit here, so the next link skips its random delay and then picks
    // Normal or Heavy.
    ActiveCoroutine = StartRoutine(RepeatedlyWaitAndChangeSpawningMode());
}

// If the screen or the indicator is missing, no sign appears and the chase goes on without it.
void CarSpawner::ShowPoliceBlockadeSign() {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    const UIApproachingIndicatorOverseer* signs =
        screen ? screen->ApproachingIndicatorOverseer.Get() : nullptr;
    if (signs && signs->PoliceBlockadeIndicator)
        signs->PoliceBlockadeIndicator->Show();
}

// Places a police car at a point behind. Rear takes the centre point whether or not it is
// occupied, while Left and Right look for the outermost free one. Returns null when there is no
// point, no template name or no object.
zx::GameObject* CarSpawner::SpawnChaser(const std::string& templateName,
                                        HeatLevelManager::ChaserType chaserType) {
    LaneSpawn* point = nullptr;
    switch (chaserType) {
        case HeatLevelManager::ChaserType::Rear:
            point = GetCenterLane(LaneSpawnsBehind);
            break;
        case HeatLevelManager::ChaserType::Left:
            point = GetLeftmostEmptyLaneSpawn(LaneSpawnsBehind);
            break;
        case HeatLevelManager::ChaserType::Right:
            point = GetRightmostEmptyLaneSpawn(LaneSpawnsBehind);
            break;
    }
    if (!point || templateName.empty())
        return nullptr;
    zx::GameObject* object =
        gameObject().engine().Instantiate(templateName, point->position(), transform().rotation());
    if (!object)
        return nullptr;
    if (PoliceChaser* chaser = object->GetComponent<PoliceChaser>())
        chaser->chaserType = chaserType;
    // The car started from a point behind, but Lane is an index into the points ahead, so it is
    // taken from the point ahead nearest in x.
    if (AutonomousVehicle* vehicle = object->GetComponent<AutonomousVehicle>())
        if (const LaneSpawn* lane = GetLaneByHorizontalCoordinate(object->transform().position().x))
            vehicle->Lane = lane->index();
    return object;
}

// Uses the civilian spawn path with a list of one template, so the stopper gets a random free lane
// ahead. That path also resets NormalTrafficTimer, here with a factor of 1. Null means no name, no
// free lane or a failed build.
zx::GameObject* CarSpawner::SpawnStopper(const std::string& templateName) {
    if (templateName.empty())
        return nullptr;
    Vehicle* stopper = SpawnRandomVehicleOnRandomLaneAndUpdateTrafficTimer(
        {AutonomousVehicleTemplate{templateName, VehicleType::PoliceVehicle}}, 1.0f);
    return stopper ? &stopper->gameObject() : nullptr;
}

// Everything running is stopped before a new chain starts; otherwise two chains would change the
// mode side by side. Marking the first chase as played keeps the restarted Normal chain from being
// forced into a pursuit at its first switch.
void CarSpawner::StopEverythingAndSetMode(bool isPolice) {
    hasPlayedFirstChase = true;
    ActiveCoroutine.Stop();
    StopAllRoutines();
    if (isPolice) {
        mode = TrafficMode::Pursuit;
        ActiveCoroutine = StartRoutine(PursuitMode());
        return;
    }
    // Leaving a chase also stops the manager's own routines. RegisteredInstance may return null,
    // in which case there is nothing to stop.
    if (HeatLevelManager* heat = HeatLevelManager::RegisteredInstance())
        heat->StopAllRoutines();
    mode = TrafficMode::Normal;
    ActiveCoroutine = StartRoutine(RepeatedlyWaitAndChangeSpawningMode());
}

// ---- Waits -----------------------------------------------------------------------------------

zx::Routine CarSpawner::WaitForEndOfPregameAndDo(std::function<void()> action) {
    // Runs the action at once while onboarding is unfinished. Otherwise it waits in two stages,
    // first for the pre-pregame to end, then for the powerup panel and any popup to be gone.
    if (Preferences::IsOnBoardingFinished()) {
        for (;;) {
            // Looked up again every frame rather than kept across the wait, so a screen that goes
            // away ends the stage.
            const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
            if (!screen || !screen->isPrePregame)
                break;
            co_await zx::EndOfFrame{};
        }
        for (;;) {
            const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
            const bool panelShowing =
                screen && screen->PregamePowerupPanel && screen->PregamePowerupPanel->isShowing;
            if (!panelShowing && !PopusAreShowing())
                break;
            co_await zx::EndOfFrame{};
        }
    }
    if (action)
        action();
}

// Searches the scene for popups; one without a main panel counts as hidden.
bool CarSpawner::PopusAreShowing() {
    for (const Popup* popup : zx::Engine::Current().FindAllOfType<Popup>())
        if (popup->MainPanel && popup->MainPanel->activeInHierarchy())
            return true;
    return false;
}

zx::Routine CarSpawner::WaitAndDo(float delay, std::function<void()> action) {
    co_await zx::WaitSeconds{delay};
    if (action)
        action();
}

// ---- Job vehicles ----------------------------------------------------------------------------

zx::Routine CarSpawner::RepeatedlySpawnJobVehicle() {
    while (!start || IsCarWrecked() || IsTutorialVideoPlaying() || !ThumbHasBeenPressed() ||
           !HasStartedSpawning)
        co_await zx::WaitSeconds{0.1f};
    const float d = zx::Random::Range(SpawnJobVehicleMinDelay, SpawnJobVehicleMaxDelay);
    // The wait shrinks as the road gets faster: at speed 10 it is d, at 20 it is d / 2. The lower
    // bound of 1 avoids a division by zero and caps the wait at 10 x d on a stopped road.
    co_await zx::WaitSeconds{d * 10.0f / std::clamp(RoadSpeed(), 1.0f, 100.0f)};

    const JobManager* jobs = JobManager::ExistingInstance();
    // The state is tested again because it may have changed during the wait. IsJobType must come
    // before the cast, which is valid only for a DestroyVehiclesJob.
    if (!IsCarWrecked() && mode != TrafficMode::Pursuit && !chaseInOngoing && jobs &&
        jobs->IsJobOngoing() && jobs->IsJobType<DestroyVehiclesJob>())
        SpawnRandomVehicleInRandomLane(
            GetJobVehicles(*static_cast<const DestroyVehiclesJob*>(jobs->GetActiveJob())));
    // Each run makes one attempt and starts its successor whether or not a vehicle was spawned.
    StartRoutine(RepeatedlySpawnJobVehicle());
}

// Picks the catalogue entries whose kinds match the job; a job with the kind None accepts the
// whole catalogue. An empty result is logged, and the spawn method then does nothing with it.
std::vector<AutonomousVehicleTemplate> CarSpawner::GetJobVehicles(
    const DestroyVehiclesJob& job) const {
    std::vector<AutonomousVehicleTemplate> vehicles;
    const VehicleType wanted = job.GetVehicleType();
    if (AutonomousVehicleLibrary)
        for (const AutonomousVehicleTemplate& entry : AutonomousVehicleLibrary->AutonomousVehicles)
            if (wanted == VehicleType::None || FlagsHelper::IsSet(entry.Type, wanted))
                vehicles.push_back(entry);
    if (vehicles.empty())
        zx::Log::Error("Could not find any: " + VehicleTypeName(wanted));
    return vehicles;
}

// ---- Civilian traffic ------------------------------------------------------------------------

std::vector<AutonomousVehicleTemplate> CarSpawner::GetAllNonPoliceVehicles() const {
    std::vector<AutonomousVehicleTemplate> cars;
    if (AutonomousVehicleLibrary)
        for (const AutonomousVehicleTemplate& entry :
             AutonomousVehicleLibrary->AutonomousVehicles) {
            bool police = false;
            // An entry is police when its name appears in RoadBlocks under any tier. Without a
            // police library the whole catalogue counts as civilian.
            if (PoliceVehicleLibrary)
                for (const auto& [tier, name] : PoliceVehicleLibrary->RoadBlocks)
                    police = police || name == entry.name;
            if (!police)
                cars.push_back(entry);
        }
    if (cars.empty())
        zx::Log::Error(
            "Couldn't find any non police autonomous vehicle, is the autonomous vehicle library "
            "complete?");
    return cars;
}

void CarSpawner::SpawnCar(const std::vector<AutonomousVehicleTemplate>& cars, float factor) {
    if (IsCarWrecked())
        return;
    NormalTrafficTimer -= zx::Time::deltaTime();
    if (NormalTrafficTimer <= 0.0f)
        SpawnRandomVehicleOnRandomLaneAndUpdateTrafficTimer(cars, factor);
}

// The timer is reset even when no vehicle could be placed, so a full road is tried again after the
// normal wait and not on the next frame.
Vehicle* CarSpawner::SpawnRandomVehicleOnRandomLaneAndUpdateTrafficTimer(
    const std::vector<AutonomousVehicleTemplate>& cars, float factor) {
    Vehicle* spawned = SpawnRandomVehicleInRandomLane(cars);
    const Zandrix::Road* road = Road.Get();
    // With speed 20, VehicleSpawnDelay 2 and factor 0.5 the wait is 10 / 20 x (2 x 0.5) = 0.5 s;
    // at speed 10 it is 1 s. A road that is missing or standing still is tried every 0.5 s, since
    // the formula would give very long waits there.
    NormalTrafficTimer = road && road->shouldMove ? 10.0f / std::clamp(RoadSpeed(), 0.1f, 100.0f) *
                                                        (VehicleSpawnDelay * factor)
                                                  : 0.5f;
    return spawned;
}

Vehicle* CarSpawner::SpawnRandomVehicleInRandomLane(
    const std::vector<AutonomousVehicleTemplate>& cars) {
    // An empty list has no index to draw: nothing is spawned.
    if (cars.empty())
        return nullptr;
    LaneSpawn* point = GetRandomEmptyLaneSpawn(LaneSpawnsAhead);
    if (!point)
        return nullptr;
    const AutonomousVehicleTemplate& car =
        cars[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(cars.size())))];
    zx::GameObject* object =
        gameObject().engine().Instantiate(car.name, point->position(), transform().rotation());
    if (!object)
        return nullptr;
    if (AutonomousVehicle* vehicle = object->GetComponent<AutonomousVehicle>())
        vehicle->Lane = point->index();
    // Null also when the object was built but carries no Vehicle component.
    return object->GetComponent<Vehicle>();
}

// Gives 0 without a road, so callers that divide by it clamp it first.
float CarSpawner::RoadSpeed() const {
    const Zandrix::Road* road = GameManager::Instance().Road();
    return road ? road->GetSpeed() : 0.0f;
}

// Goes by whether the engine finds a TrainCrossing, without measuring its position, so a chase
// waits until the crossing is gone.
bool CarSpawner::IsTrainCrossingWithinViewport() const {
    const TrainCrossing* crossing = gameObject().engine().FindFirstOfType<TrainCrossing>();
    if (!crossing)
        return false;
    zx::Log::Info("train crossing blocking viewport " + crossing->name());
    return true;
}

// Works by tag, so police cars tagged EnemyCar go together with the civilian traffic. The strings
// must match the objects' tags exactly, spelling included.
void CarSpawner::RemoveAllCars() {
    zx::Engine& engine = gameObject().engine();
    for (const char* tag : {"EnemyCar", "RodeBlock"})
        for (zx::GameObject* object : engine.FindAllWithTag(tag))
            engine.Destroy(*object);
}

// ---- Lanes -----------------------------------------------------------------------------------

LaneSpawn* CarSpawner::GetLaneByHorizontalCoordinate(float x) const {
    LaneSpawn* nearest = nullptr;
    float best = 0.0f;
    for (const auto& point : LaneSpawnsAhead) {
        LaneSpawn* p = point.Get();
        if (!p)
            continue;
        const float d = std::fabs(p->position().x - x);
        // The strict comparison keeps the earlier point on a tie. For x = 1.2 and points at 0 and
        // 2 the distances are 1.2 and 0.8, so the second wins. Occupancy plays no part.
        if (!nearest || d < best) {
            nearest = p;
            best = d;
        }
    }
    return nearest;
}

// Collects the free points first and draws once among them, so each has the same chance. Returns
// null when all are taken or the list is empty.
LaneSpawn* CarSpawner::GetRandomEmptyLaneSpawn(
    const std::vector<zx::Ref<LaneSpawn>>& points) const {
    std::vector<LaneSpawn*> free;
    for (const auto& point : points)
        if (IsFree(point.Get()))
            free.push_back(point.Get());
    if (free.empty()) {
        if (points.empty())
            zx::Log::Error("You don't have lane spawns you dummy");
        zx::Log::Warning("Couldn't find an empty lane");
        return nullptr;
    }
    return free[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(free.size())))];
}

// Relies on the list running from left to right; the first free point is then the leftmost.
LaneSpawn* CarSpawner::GetLeftmostEmptyLaneSpawn(
    const std::vector<zx::Ref<LaneSpawn>>& points) const {
    for (const auto& point : points)
        if (IsFree(point.Get()))
            return point.Get();
    zx::Log::Error("No available lane for spawn");
    return nullptr;
}

// Walks the same left-to-right order backwards, so the first free point found is the rightmost.
LaneSpawn* CarSpawner::GetRightmostEmptyLaneSpawn(
    const std::vector<zx::Ref<LaneSpawn>>& points) const {
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (IsFree(it->Get()))
            return it->Get();
    zx::Log::Error("No available lane for spawn");
    return nullptr;
}

// Index 2 is the middle of five lanes numbered 0 to 4. The point may be occupied, and a list of
// fewer than three gives null.
LaneSpawn* CarSpawner::GetCenterLane(const std::vector<zx::Ref<LaneSpawn>>& points) const {
    return points.size() > 2 ? points[2].Get() : nullptr;
}

void CarSpawner::SpawnBustedCarsComingFromBottom() {
    LaneSpawn* leftmost = nullptr;
    LaneSpawn* rightmost = nullptr;
    for (const auto& point : LaneSpawnsAhead) {
        if (!IsFree(point.Get()))
            continue;
        // One pass finds both ends: the first free point stays leftmost and the last one seen
        // becomes rightmost. With lanes 1, 3 and 4 free they are 1 and 4. Once leftmost is set,
        // rightmost is set too, so the check below needs only one of them.
        if (!leftmost)
            leftmost = point.Get();
        rightmost = point.Get();
    }
    if (!leftmost || !PoliceVehicleLibrary)
        return;
    const std::string busted = PoliceVehicleLibrary->GetBustedPrefab(PoliceTier::Car);
    if (busted.empty())
        return;
    for (LaneSpawn* point : {leftmost, rightmost})
        gameObject().engine().Instantiate(busted, point->position() + zx::Vec3(0.0f, 3.0f, 0.0f),
                                          transform().rotation());
}

// Returns null for an index outside the list, so callers may pass a neighbouring lane's index
// without checking the range first.
LaneSpawn* CarSpawner::GetLaneByIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(LaneSpawnsAhead.size()))
        return nullptr;
    return LaneSpawnsAhead[static_cast<size_t>(i)].Get();
}

// Only logs which library is unset. GetJobVehicles, GetAllNonPoliceVehicles and
// SpawnBustedCarsComingFromBottom each test for null themselves.
void CarSpawner::PopulateLibrariesIfTheyAreNull() {
    if (!AutonomousVehicleLibrary)
        zx::Log::Error("Null AutonomousVehicleLibrary");
    if (!PoliceVehicleLibrary)
        zx::Log::Error("Null PoliceVehicleLibrary");
}

}  // namespace Zandrix

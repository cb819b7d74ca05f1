#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/StaticInstance.h"
#include "traffic/AutonomousVehicleLibrary.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/PoliceVehicleLibrary.h"

namespace Zandrix {

class DestroyVehiclesJob;
class LaneSpawn;
class Road;
class Vehicle;

/// The traffic director of the driving scene. Its object carries the lane spawn points, which
/// move with it: the row above the screen (index 0 leftmost: the lane numbers) and the row
/// below. It fills the road ahead with civilian traffic at an interval that follows the run
/// speed, switches the traffic mode after random delays (the first switch of a scene is always
/// a chase), spawns the targets of a vehicle-destroying job, and answers lane queries. The game
/// manager moves it below the screen when the world stops and back when it restarts.
///
/// Times are seconds of game time; the spawn interval is VehicleSpawnDelay x factor x 10 /
/// road speed (world units per second, kept within 0.1..100), so smaller factors give denser
/// traffic.
class CarSpawner : public zx::Component {
public:
    /// Traffic modes, in the order the mode switch lists its candidates.
    enum class TrafficMode : int { Normal = 0, Heavy = 1, Pursuit = 2 };
    /// Editor switch: Chasers suppresses civilian traffic.
    enum class TestingMode : int { Normal = 0, Chasers = 1 };

    /// The director of the current driving scene (set when it is created), or null.
    static CarSpawner* Instance() { return StaticInstance<CarSpawner>().Get(); }

    /// Bounds of the random wait before a traffic-mode switch.
    float MinimumModeSwitchDelay = 20.0f;
    float MaximumModeSwitchDelay = 40.0f;
    /// While the tutorial runs the spawn factor is 1 / this.
    float TutorialSpawnFactor = 1.0f;
    /// Base interval between two civilian spawns; also the first interval of a run.
    float VehicleSpawnDelay = 1.0f;
    /// Points above the screen, index 0 leftmost.
    std::vector<zx::Ref<LaneSpawn>> LaneSpawnsAhead;
    /// Points below the screen, same order (for the chasers).
    std::vector<zx::Ref<LaneSpawn>> LaneSpawnsBehind;
    /// Editor references; nothing reads them.
    std::vector<zx::Ref<zx::GameObject>> Walls;
    /// The catalogue of traffic templates.
    std::shared_ptr<Zandrix::AutonomousVehicleLibrary> AutonomousVehicleLibrary;
    /// The police templates by size.
    std::shared_ptr<Zandrix::PoliceVehicleLibrary> PoliceVehicleLibrary;
    /// Time left until the next civilian spawn.
    float NormalTrafficTimer = 0.0f;
    /// Traffic may spawn while set (and the player's car is not wrecked).
    bool start = false;
    /// The scrolling road, whose shouldMove is read here.
    zx::Ref<Zandrix::Road> Road;
    /// The current traffic mode; before the first switch, the scene's setting.
    TrafficMode mode = TrafficMode::Normal;
    /// The per-chase roadblock-hit mark (process-wide).
    static int& rodeBlockGotHit();
    /// Spawn factor in Normal mode.
    float NormalTrafficFactor = 1.0f;
    /// Spawn factor in Heavy mode by day.
    float HeavyTrafficFactor = 0.5f;
    /// The modes chosen by the mode switch, oldest first.
    std::vector<TrafficMode> generatedModes;
    TestingMode testingMode = TestingMode::Normal;
    /// Set once, when the pregame is over.
    bool HasStartedSpawning = false;
    /// A chase is on, or ended less than 3 s ago.
    bool chaseInOngoing = false;
    /// Bounds of the job-vehicle wait (scaled by 10 / road speed).
    float SpawnJobVehicleMaxDelay = 6.0f;
    float SpawnJobVehicleMinDelay = 3.0f;
    /// The running mode routine: the mode-switch loop or the chase.
    zx::RoutineHandle ActiveCoroutine;
    /// The first chase of this scene has been started.
    bool hasPlayedFirstChase = false;

    /// Logs "Null AutonomousVehicleLibrary" / "Null PoliceVehicleLibrary" for a missing one.
    void PopulateLibrariesIfTheyAreNull();
    /// Runs action once the pregame is over: at once while onboarding is unfinished, else after
    /// the driving screen's pre-pregame, the pregame powerup panel and every popup are gone.
    static zx::Routine WaitForEndOfPregameAndDo(std::function<void()> action);
    /// Any popup of the scene has its main panel active.
    static bool PopusAreShowing();
    /// The job-vehicle loop: while a vehicle-destroying job is ongoing, one of its targets now
    /// and then.
    zx::Routine RepeatedlySpawnJobVehicle();
    /// The catalogue entries sharing a kind with the job's (all of them for 0); none: the error
    /// "Could not find any: " with the kind's name.
    std::vector<AutonomousVehicleTemplate> GetJobVehicles(const DestroyVehiclesJob& job) const;
    /// Waits delay seconds, then runs action.
    zx::Routine WaitAndDo(float delay, std::function<void()> action);
    /// The first free point from the left / from the right; none: the error "No available lane
    /// for spawn" and null.
    LaneSpawn* GetLeftmostEmptyLaneSpawn(const std::vector<zx::Ref<LaneSpawn>>& points) const;
    LaneSpawn* GetRightmostEmptyLaneSpawn(const std::vector<zx::Ref<LaneSpawn>>& points) const;
    /// The point at index 2, free or not (null when there is none).
    LaneSpawn* GetCenterLane(const std::vector<zx::Ref<LaneSpawn>>& points) const;
    /// The catalogue without the roadblock police cars, in catalogue order; none left: an error.
    std::vector<AutonomousVehicleTemplate> GetAllNonPoliceVehicles() const;
    /// One tick of the civilian timer: a spawn when it runs out.
    void SpawnCar(const std::vector<AutonomousVehicleTemplate>& cars, float factor);
    /// A train crossing exists in the scene (logs "train crossing blocking viewport").
    bool IsTrainCrossingWithinViewport() const;
    /// The point of LaneSpawnsAhead whose x is nearest to x (the lower index on a tie); null
    /// for an empty row.
    LaneSpawn* GetLaneByHorizontalCoordinate(float x) const;
    /// Spawns one vehicle and restarts the civilian timer with factor, spawned or not.
    Vehicle* SpawnRandomVehicleOnRandomLaneAndUpdateTrafficTimer(
        const std::vector<AutonomousVehicleTemplate>& cars, float factor);
    /// One of cars, drawn uniformly, on a free point ahead with the director's rotation; its
    /// Lane is the point's index. Nothing for an empty list or no free point.
    Vehicle* SpawnRandomVehicleInRandomLane(const std::vector<AutonomousVehicleTemplate>& cars);
    /// GetRandomEmptyLaneSpawn over LaneSpawnsAhead.
    LaneSpawn* GetRandomEmptyLaneSpawnAhead() const {
        return GetRandomEmptyLaneSpawn(LaneSpawnsAhead);
    }
    /// Destroys every object tagged "EnemyCar" or "RodeBlock".
    void RemoveAllCars();
    /// A point drawn uniformly among the free ones; none free: the warning "Couldn't find an
    /// empty lane" (and for an empty list first the error "You don't have lane spawns you
    /// dummy") and null.
    LaneSpawn* GetRandomEmptyLaneSpawn(const std::vector<zx::Ref<LaneSpawn>>& points) const;
    /// LaneSpawnsAhead[i]; null outside the row.
    LaneSpawn* GetLaneByIndex(int i) const;
    /// Forces a mode: every routine of the director stops; true starts a chase at once, false
    /// stops the heat-level manager's routines and restarts the mode switch in Normal.
    void StopEverythingAndSetMode(bool isPolice);
    /// The chase: after any train crossing has gone, the blockade sign and the opening
    /// roadblock; unless the car is wrecked by then, the heat-level banner, ChasingStarted and
    /// the active level's waves, each until cleared; then the sign, the closing roadblock (of
    /// the next level), one heat level up, ChasingStop, and the mode switch again.
    zx::Routine PursuitMode();
    /// A chaser of template behind the player: Rear at the centre point behind (free or not),
    /// Left at the leftmost free one, Right at the rightmost; its side and the lane ahead
    /// nearest its x set. Null without a point or template.
    zx::GameObject* SpawnChaser(const std::string& templateName,
                                HeatLevelManager::ChaserType chaserType);
    /// A stopper of template on a free lane ahead through the traffic spawn (which restarts
    /// the civilian timer); null when no lane is free.
    zx::GameObject* SpawnStopper(const std::string& templateName);
    /// On the wreck: a busting police car 3 units above the leftmost free point ahead, and one
    /// above the rightmost (both on it when only one is free); none without a free point.
    void SpawnBustedCarsComingFromBottom();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// One pass of the mode switch: waits (no wait after a chase; in 0.5 s steps while the
    /// tutorial runs), chooses the next mode and starts its routine, which carries on.
    zx::Routine RepeatedlyWaitAndChangeSpawningMode();

private:
    TrafficMode ChooseNextMode();
    static void ShowPoliceBlockadeSign();
    float RoadSpeed() const;
};

}  // namespace Zandrix

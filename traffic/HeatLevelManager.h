#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/GameObjectSingleton.h"
#include "traffic/HeatLevelLibrary.h"

namespace zx {
class GameObject;
}

namespace Zandrix {

class DelayedRoadblockSpawner;
class PoliceVehicleLibrary;
class PropLibrary;

/// The heat level reached in a run and the level in force, over the heat-level file, and the
/// police of a chase: roadblocks, chasers and stoppers, and whether a wave is cleared. Lives
/// for the process; when it starts it loads the file once (download, saved or built-in copy)
/// and takes up a downloaded list at once. Its spawning routines run on it, so they outlive a
/// chase; one whose driving scene is gone (no CarSpawner::Instance) ends without spawning.
class HeatLevelManager : public GameObjectSingleton<HeatLevelManager> {
public:
    /// The spawn point of a chaser behind the player: the centre point, the leftmost free one,
    /// the rightmost free one.
    enum class ChaserType : int { Rear = 0, Left = 1, Right = 2 };

    /// Offset of a roadblock row's slots from its first: centre, right, left (world units).
    static constexpr float kSlotSpacing = 2.5f;
    /// The roadblock trigger's distance ahead per screen height a second of run speed, and the
    /// least run speed it counts with.
    static constexpr float kRoadblockDistancePerSpeed = 10.0f;
    static constexpr float kRoadblockLeastSpeed = 2.0f;

    /// The levels (set in the editor; the loading routine replaces its list).
    std::shared_ptr<Zandrix::HeatLevelLibrary> HeatLevelLibrary =
        std::make_shared<Zandrix::HeatLevelLibrary>();
    /// Heat level reached in this run, 0-based (the banner shows it plus one); no upper bound.
    int heatLevelIndex = 0;
    /// Every roadblock car, chaser and stopper spawned since the last initialisation; destroyed
    /// ones read as absent.
    std::vector<zx::Ref<zx::GameObject>> activeVehicles;
    /// The sides of every chaser spawned since the process started; never emptied.
    std::vector<ChaserType> chasersSpawned;
    /// The side of the next chaser.
    ChaserType chaserType = ChaserType::Rear;

    /// The level in force: HeatLevels[heatLevelIndex], or the last level once the index has
    /// passed the end; null until the first initialisation and with an empty list. Shared, so
    /// it stays whole when a load replaces the list.
    const std::shared_ptr<HeatLevel>& ActiveHeatLevel() const { return activeHeatLevel_; }

    /// A new empty activeVehicles and the level in force for heatLevelIndex; past the end the
    /// last level, with the error "NIE when heat levels are over"; none found: the error
    /// "ActiveHeatLevel is REEEEEEEEEEEE".
    void Initialize();
    /// One heat level up (end of a chase, respawn after the continue offer), then Initialize.
    void IncrementHeatLevel();
    /// Back to the first heat level (a driving scene starts), then Initialize.
    void GoBackToFirstHeatLevel();
    /// Back to index 0 without Initialize: the level in force stays until the next one.
    void RestartHeatLevelProgression() { heatLevelIndex = 0; }

    /// Shows the driving screen's heat-level banner with heatLevelIndex.
    void ShowHeatLevel();
    /// Starts a roadblock: nothing before the pregame or without a police library (the error
    /// "Non-existent police vehicle library"); otherwise the delayed spawner, whose firing
    /// builds the rows of the level then in force. propsLibrary is not read: barriers come from
    /// the prop spawner.
    void SpawnRoadBlock(std::shared_ptr<PoliceVehicleLibrary> policeLibrary,
                        std::shared_ptr<PropLibrary> propsLibrary);
    /// The roadblock trigger "Police Road Block Delayed Spawner": a 12 x 5 trigger on a
    /// kinematic body, kRoadblockDistancePerSpeed x max(run speed, kRoadblockLeastSpeed) ahead,
    /// a child of the road. Null without a road.
    DelayedRoadblockSpawner* SpawnDelayedSpawner();
    /// Builds the active level's rows from p: row n at p + (0, n), its entries on the three
    /// slots in random order; police cars turned +90 or -90 degrees join activeVehicles,
    /// barriers come from the prop spawner. A fourth entry places nothing, with a warning.
    void BuildRoadBlockRows(const PoliceVehicleLibrary& policeLibrary, zx::Vec3 p);
    /// Draws the first side and starts the chaser routine of one wave.
    void SpawnChasers(std::shared_ptr<PoliceVehicleLibrary> policeLibrary);
    /// A side drawn among those not in spawnedTypes (all three once each was used).
    static ChaserType GetNextChaserType(const std::vector<ChaserType>& spawnedTypes);
    /// Starts the stopper routine of one wave.
    void SpawnStoppers(std::shared_ptr<PoliceVehicleLibrary> policeLibrary);
    /// Every entry of activeVehicles is gone (an empty list too); logs "Wave is cleared" or
    /// "Wave is NOT cleared".
    bool IsWaveCleared();

    /// Sends "@HeatLevelManager's Start" and starts the loading routine, whose successful
    /// download re-initialises the manager.
    void OnStart() override;

private:
    zx::Routine ChaserRoutine(std::shared_ptr<PoliceVehicleLibrary> policeLibrary);
    zx::Routine StopperRoutine(std::shared_ptr<PoliceVehicleLibrary> policeLibrary);

    std::shared_ptr<HeatLevel> activeHeatLevel_;
};

}  // namespace Zandrix

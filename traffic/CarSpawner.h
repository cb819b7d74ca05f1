#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/StaticInstance.h"

namespace Zandrix {

class LaneSpawn;

/// The traffic director of the driving scene. Its object carries the lane spawn points, which
/// move with it: the row above the screen and the row below. The game manager moves it below
/// the screen when the world stops and back when it restarts.
class CarSpawner : public zx::Component {
public:
    /// Traffic modes; Pursuit while a police chase runs.
    enum class TrafficMode : int { Normal = 0, Heavy = 1, Pursuit = 2 };

    /// The director of the current driving scene (set when it is created), or null.
    static CarSpawner* Instance() { return StaticInstance<CarSpawner>().Get(); }

    /// Points above the screen, index 0 leftmost.
    std::vector<zx::Ref<LaneSpawn>> LaneSpawnsAhead;
    /// Points below the screen.
    std::vector<zx::Ref<LaneSpawn>> LaneSpawnsBehind;
    /// Traffic may spawn while set (and the player's car is not wrecked).
    bool start = false;
    /// The current traffic mode.
    TrafficMode mode = TrafficMode::Normal;
    /// A police chase is on (cleared 3 s after it ends).
    bool isChaseOngoing = false;

    /// The point of LaneSpawnsAhead whose x is nearest to x (the lower index on a tie); null
    /// for an empty row.
    LaneSpawn* GetLaneByHorizontalCoordinate(float x) const;
    /// A point drawn uniformly among the free ones of the list; none free: the warning
    /// "Couldn't find an empty lane" (and for an empty list first the error "You don't have
    /// lane spawns you dummy") and null.
    LaneSpawn* GetRandomEmptyLaneSpawn(const std::vector<zx::Ref<LaneSpawn>>& laneSpawns) const;
    /// The same over LaneSpawnsAhead.
    LaneSpawn* GetRandomEmptyLaneSpawnAhead() const {
        return GetRandomEmptyLaneSpawn(LaneSpawnsAhead);
    }
    /// Spawns target vehicles of the active vehicle job at intervals while the run is under way.
    zx::Routine RepeatedlySpawnJobVehicle();

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Zandrix

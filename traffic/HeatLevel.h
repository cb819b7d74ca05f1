#pragma once

#include <memory>
#include <vector>

#include "traffic/BarrierTier.h"
#include "traffic/PoliceTier.h"

namespace Zandrix {

/// Marks an entry of a roadblock row; the file names each entry's kind with "$type".
struct IRoadblockEntity {
    virtual ~IRoadblockEntity() = default;
};

/// A roadblock police car of a size.
struct PoliceEntity final : IRoadblockEntity {
    /// Its "$type" in the file.
    static constexpr const char* kTypeName = "PoliceEntity";
    Zandrix::PoliceTier PoliceTier = Zandrix::PoliceTier::Car;
};

/// A roadblock barrier of a kind.
struct BarrierEntity final : IRoadblockEntity {
    /// Its "$type" in the file.
    static constexpr const char* kTypeName = "BarrierEntity";
    Zandrix::BarrierTier BarrierTier = Zandrix::BarrierTier::Wood;
};

/// One row of a roadblock: each entry takes one of the row's three slots; a null entry takes a
/// slot and places nothing.
struct RoadBlockRow {
    /// At most kSlots entries.
    static constexpr int kSlots = 3;
    std::vector<std::shared_ptr<IRoadblockEntity>> RoadblockEntities;
};

/// What every wave of a chase sends; entries may repeat, an empty list sends none.
struct ChaseComposition {
    /// One chaser per entry, spawned behind the player in list order.
    std::vector<PoliceTier> ChaserTiers;
    /// One stopper per entry, spawned ahead of the player in list order.
    std::vector<PoliceTier> StopperTiers;
};

/// One heat level of the police chase.
struct HeatLevel {
    /// Waves of a chase at this level; 0 or less: none.
    int Waves = 0;
    /// The roadblock built while this level is active; the first row is nearest the player,
    /// each next one a unit further ahead.
    std::vector<RoadBlockRow> RoadBlockRows;
    Zandrix::ChaseComposition ChaseComposition;
};

/// The heat levels in order; shared, so a level in force outlives a load that replaces the list.
using HeatLevelList = std::vector<std::shared_ptr<HeatLevel>>;

}  // namespace Zandrix

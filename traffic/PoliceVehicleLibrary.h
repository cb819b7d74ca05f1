#pragma once

#include <map>
#include <string>

#include "traffic/HeatLevel.h"
#include "traffic/PoliceTier.h"

namespace Zandrix {

/// The police templates the chase spawns, by size. Every tier that a heat-level file names in
/// ChaserTiers, StopperTiers or a PoliceEntity needs an entry in the map it feeds.
class PoliceVehicleLibrary {
public:
    /// Roadblock police cars (PoliceRodeBlock); civilian traffic leaves these out.
    std::map<PoliceTier, std::string> RoadBlocks;
    /// Chasers (PoliceChaser), spawned behind the player.
    std::map<PoliceTier, std::string> Chasers;
    /// Stoppers (PoliceFollower), spawned ahead of the player.
    std::map<PoliceTier, std::string> Followers;
    /// The police that close in on a wrecked player (PlayerBustedPolice); only Car is read.
    std::map<PoliceTier, std::string> Busteds;
    /// One plain police vehicle; read nowhere.
    std::string Simple;

    /// The roadblock template of the entry's tier; empty, with a logged error, when missing.
    std::string GetRoadblockPrefab(const PoliceEntity& entry) const;
    /// The chaser template of the tier; empty, with a logged error, when missing.
    std::string GetChaserPrefab(PoliceTier tier) const;
    /// The stopper template of the tier; empty, with a logged error, when missing.
    std::string GetStopperPrefab(PoliceTier tier) const;
    /// The busting police template of the tier; empty, with a logged error, when missing.
    std::string GetBustedPrefab(PoliceTier tier) const;
};

}  // namespace Zandrix

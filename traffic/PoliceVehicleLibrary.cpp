/*
 * Looks up police templates by vehicle size, one map per role. The public getters share one helper
 * and differ only in the map and the name they log, so a failed lookup shows which map lacks the
 * entry.
 */
#include "traffic/PoliceVehicleLibrary.h"

#include <span>

#include "engine/core/Log.h"

namespace Zandrix {
namespace {

std::string Find(const std::map<PoliceTier, std::string>& map, PoliceTier tier,
                 const char* mapName) {
    auto it = map.find(tier);
    // An entry with an empty template is treated like a missing one: both log and return an empty
    // string, which callers must handle.
    if (it != map.end() && !it->second.empty())
        return it->second;
    zx::Log::Error("No " + std::string(mapName) + " template for police tier " +
                   std::string(zx::EnumToName(PoliceTierNames(), tier)));
    return {};
}

}  // namespace

std::string PoliceVehicleLibrary::GetRoadblockPrefab(const PoliceEntity& entry) const {
    return Find(RoadBlocks, entry.PoliceTier, "RoadBlocks");
}

std::string PoliceVehicleLibrary::GetChaserPrefab(PoliceTier tier) const {
    return Find(Chasers, tier, "Chasers");
}

std::string PoliceVehicleLibrary::GetStopperPrefab(PoliceTier tier) const {
    return Find(Followers, tier, "Followers");
}

std::string PoliceVehicleLibrary::GetBustedPrefab(PoliceTier tier) const {
    return Find(Busteds, tier, "Busteds");
}

}  // namespace Zandrix

#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/platform/JsonEnum.h"
#include "progression/CollectItemJob.h"
#include "progression/PropType.h"
#include "progression/UseConsumableJob.h"
#include "road/TimeOfDayProfile.h"
#include "road/VehicleType.h"

namespace Zandrix {

/// The names and nouns the job records use in their file, briefing lines and HUD.
struct JobNouns {
    /// The seventeen vehicle kinds with their names, in bit order.
    static std::span<const zx::EnumName<VehicleType>> VehicleTypeNames();
    static std::span<const zx::EnumName<ItemType>> ItemTypeNames();
    static std::span<const zx::EnumName<PropType>> PropTypeNames();
    static std::span<const zx::EnumName<ConsumableType>> ConsumableTypeNames();
    static std::span<const zx::EnumName<TimeOfDayProfile>> TimeOfDayProfileNames();

    /// The set bits' names joined by "," ("" for 0); parsed back by VehicleTypeFromText.
    static std::string VehicleTypeToText(VehicleType type);
    /// The bits named by the text's pieces between ","; false when a piece names no kind.
    static bool VehicleTypeFromText(const std::string& text, VehicleType& out);

    /// The plural noun of the kinds: one bit's from the vehicle catalogue, several bits' joined
    /// by " or ", "vehicles" for 0.
    static std::string VehiclePlural(VehicleType type);
    /// What a destroy job counts: the plural unless count is 1; then "Yellow Semi-trailer" or
    /// the member name split at its capitals, several bits joined by " or ", "vehicle" for 0.
    static std::string VehicleDescription(VehicleType type, int count);
    /// What a prop job counts: "chicken coop(s)", ...; SomethingElse is "a little something".
    static std::string PropDescription(PropType type, int count);
};

}  // namespace Zandrix

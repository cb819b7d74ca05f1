#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/platform/JsonEnum.h"

namespace Zandrix {

/// Size of a police vehicle; picks a template in each map of the police vehicle library.
enum class PoliceTier : int { Car = 0, Jeep = 1, Truck = 2 };

/// The tiers by the names the heat-level file writes.
inline constexpr std::array<zx::EnumName<PoliceTier>, 3> kPoliceTierNames = {{
    {PoliceTier::Car, "Car"},
    {PoliceTier::Jeep, "Jeep"},
    {PoliceTier::Truck, "Truck"},
}};

/// The names as a span, for the JSON helpers.
inline std::span<const zx::EnumName<PoliceTier>> PoliceTierNames() {
    return kPoliceTierNames;
}

}  // namespace Zandrix

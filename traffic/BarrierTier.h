#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/platform/JsonEnum.h"

namespace Zandrix {

/// Kind of roadblock barrier: Wood breaks when hit, Concrete does not.
enum class BarrierTier : int { Wood = 0, Concrete = 1 };

/// The kinds by the names the heat-level file writes.
inline constexpr std::array<zx::EnumName<BarrierTier>, 2> kBarrierTierNames = {{
    {BarrierTier::Wood, "Wood"},
    {BarrierTier::Concrete, "Concrete"},
}};

/// The names as a span, for the JSON helpers.
inline std::span<const zx::EnumName<BarrierTier>> BarrierTierNames() {
    return kBarrierTierNames;
}

}  // namespace Zandrix

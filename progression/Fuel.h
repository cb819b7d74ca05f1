#pragma once

#include "engine/platform/DateTime.h"

namespace Zandrix {

/// The fuel canisters that limit how many runs can be started: a static facade over the
/// stored canister renewal dates (Preferences), with no state of its own.
class Fuel {
public:
    /// Number of full canisters: stored renewal dates strictly before now (a missing or
    /// unreadable date counts as full).
    static int Cannisters();
    /// When the tank is full again: the latest renewal date, capped at now + cooldown x
    /// (MaxFuelCanisters - Cannisters + 1) minutes (logged when the cap applies).
    static zx::DateTime GetLastRenewal();
    /// Spends one canister; false when that could not be done (the tuning record has fewer
    /// than 2 canisters).
    static bool TryDeduct();
};

}  // namespace Zandrix

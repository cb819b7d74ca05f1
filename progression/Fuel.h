#pragma once

#include <functional>

#include "engine/platform/DateTime.h"

namespace Zandrix {

/// The fuel canisters that limit how many runs can be started: a static facade over the
/// stored canister renewal dates (Preferences), with no state of its own.
class Fuel {
public:
    /// Number of full canisters: stored renewal dates strictly before now (a missing or
    /// unreadable date counts as full).
    static int Cannisters();
    /// A run may start: runs cost no fuel, or a canister is full.
    static bool HasEnoughFuel();
    /// Runs a at once when a run may start. Otherwise, the first time the player runs dry, the
    /// tank is filled for free and a runs when the free-refill popup closes; later, a runs only
    /// on a successful close of the not-enough-fuel popup.
    static void CheckFuelBefore(std::function<void()> a);
    /// Spends one canister whether or not one is full, reschedules the notifications and shows
    /// "-1" on the scene's canister counter. False as soon as a step fails (the tuning record
    /// has fewer than 2 canisters); what earlier steps wrote stays.
    static bool TryDeduct();
    /// Fills amount canisters, the latest pending first; the scene's canister counter shows
    /// it, and with playSingleSound the single-refill sound plays once more.
    static void Increase(int amount, bool playSingleSound);
    /// The earliest renewal date after now; the latest representable date when no canister is
    /// pending.
    static zx::DateTime GetNextRenewal();
    /// When the tank is full again: the latest renewal date, capped at now + cooldown x
    /// (MaxFuelCanisters - Cannisters + 1) minutes (logged when the cap applies).
    static zx::DateTime GetLastRenewal();
};

}  // namespace Zandrix

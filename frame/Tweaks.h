#pragma once

#include <memory>
#include <vector>

#include "progression/Objective.h"

namespace Zandrix {

/// The game's tuning values, as "settings.json" holds them (members in this order). A value
/// made with Tweaks{} is all zero, as a file that lacks a member reads.
struct Tweaks {
    /// Road-speed loss on a huge hit, in screen heights per second.
    float HugeHitSpeedDecrement = 0.0f;
    /// Road-speed loss on a big hit, in screen heights per second.
    float BigHitSpeedDecrement = 0.0f;
    /// Road-speed loss on a light hit, in screen heights per second.
    float LightHitSpeedDecrement = 0.0f;
    /// Upper bound of the road speed, in screen heights per second.
    float PlayerMaxSpeed = 0.0f;
    /// Road speed at a run's start and after a reset, in screen heights per second.
    float PlayerStartingSpeed = 0.0f;
    /// Lower bound of a reduced road speed, in screen heights per second; below PlayerMaxSpeed.
    float PlayerMinimumSpeed = 0.0f;
    /// Upper bound of a traffic car's random speed factor.
    float AutonomousVehicleMaxSpeed = 0.0f;
    /// Lower bound of a traffic car's random speed factor.
    float AutonomousVehicleMinSpeed = 0.0f;
    /// Shortest delay before a traffic car switches lane, in seconds.
    float MinTimeForAVsToSwitchLane = 0.0f;
    /// Longest delay before a traffic car switches lane, in seconds.
    float MaxTimeForAVsToSwitchLane = 0.0f;
    /// Chance, 0 to 1, that a traffic car switches lane at all.
    float AVLaneSwitchProbability = 0.0f;
    /// The 0-based story job from which the arcade mode is open.
    float UnlockSurvivalModeThreshold = 0.0f;
    /// Consecutive job failures from which the failure panel offers a skip.
    int NumberOfConsecutiveFailsUntilSkipIsAllowed = 0;
    /// The job from which the star-rating popup may appear.
    int JobAfterWhichRatingPopupBeginsToShow = 0;
    /// Number of fuel canisters (the length of the canister list); at least 2.
    int MaxFuelCanisters = 0;
    /// The arcade objectives, in file order; the first decides whether a run earns cards.
    /// Empty when a file lacks the member.
    std::vector<std::shared_ptr<Objective>> Objectives;
};

}  // namespace Zandrix

#pragma once

#include "traffic/HeatLevelManager.h"
#include "traffic/PoliceFollower.h"

namespace Zandrix {

/// A chaser: spawned behind, it holds a slot behind or beside the player's car and, at most
/// once a second while between the ram heights, steers into it. Hits make it drift and
/// recover; ten recoveries, or one after hitting a "StartOfWall", pay the player once. The
/// player's wreck stops it. Heights are fixed world y, speeds world units per second.
class PoliceChaser : public PoliceFollower {
public:
    /// Its side, set by the spawner.
    HeatLevelManager::ChaserType chaserType = HeatLevelManager::ChaserType::Rear;
    /// The ram window is open in this frame.
    bool crashTime = false;
    /// Set when the player's car is wrecked.
    bool stop = false;
    /// Collision recoveries left before it pays out.
    int hitToStop = 10;
    /// A collision recovery is running.
    bool isStopingAlready = false;
    /// Drawn in [-0.1, 0.1] at start: spreads the chasers' catch-up speeds.
    float speedRandomModifier = 0.0f;
    /// Least time between two ram windows, seconds.
    static constexpr float crashTimeCooldown = 1.0f;
    /// Game time of the last ram window.
    float lastCrashTime = 0.0f;
    /// The pending straighten-up routine.
    zx::RoutineHandle rotateBack;

    /// The stopper's start, then its own speed, lane timer, wreck handler and counters.
    void OnStart() override;
    /// Stands with the road, halts on the wreck, else the chase speed, the ram window and the
    /// bounds.
    void OnFrame() override;
    /// No spin, and the collision recovery (waitTime is not used).
    zx::Routine Stop(float waitTime) override;
    /// Outside the ram window the stopper's rule; inside it, toward the player's lane unchecked.
    void LaneSwitchIfNeed(bool leftWanted, bool rightWanted, bool moveAnyWay) override;
    /// Outside the ram window the traffic lane change; inside it the ram.
    zx::Routine moveLane(bool left) override;
    /// A push along the contact, the drift and the recovery; a "StartOfWall" ends the chase
    /// for it at the recovery's end.
    void OnCollisionEnter(const zx::Collision& collision) override;
    /// Its side's lane beside the player's (the player's own at the road's edge or in the
    /// ram window).
    int GetWantedLocation() override;

private:
    zx::Routine Ram();
    zx::Routine Recovery();
    zx::Routine Upright();
    void ChaseSpeed();
    void UpdateRamWindow();
};

}  // namespace Zandrix

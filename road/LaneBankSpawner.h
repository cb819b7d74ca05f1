#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Zandrix {

class LaneBank;

/// Switches the two lane banks of the driving scene on and off at random intervals, and
/// queues set-piece chunks into an ongoing one.
class LaneBankSpawner : public zx::Component {
public:
    /// Chance that a switch starts a bank while the other one is off.
    static constexpr float kStartChance = 0.4f;
    /// Further chance needed while the other one is on (0.12 in all).
    static constexpr float kSecondBankChance = 0.3f;

    /// The spawner of the current driving scene, or null.
    static LaneBankSpawner* Instance();

    /// Range of the wait between two switches, in seconds of game time.
    float MinimumSwitchDelay = 10.0f;
    float MaximumSwitchDelay = 20.0f;
    zx::Ref<LaneBank> LeftLaneBank;
    zx::Ref<LaneBank> RightLaneBank;

    /// The left or the right bank's object is active.
    bool AreLaneBanksEnabled() const;
    /// Enabled, and the left or the right bank is ongoing.
    bool AreLaneBanksOngoing() const;
    /// Queues the chunk into the ongoing bank, the left one first (replacing one queued
    /// before); nothing when none is ongoing.
    void SpawnSpecialLaneChunk(const std::string& specialChunk);
    /// Destroys every chunk of the left bank, then of the right one; nothing else changes.
    void ResetRoadIslands();
    /// Restarts the movement of each active bank, the right one first.
    void ResumeRoadIslands();
    /// An active bank is told to finish; an inactive one starts with 0.4 chance while the
    /// other is off, 0.4 x 0.3 while it is on.
    void SwitchLaneState(LaneBank& lane);

    void OnCreate() override;
    void OnStart() override;

private:
    zx::Routine WaitAndChangeLaneComposition();
};

}  // namespace Zandrix

#pragma once

#include <array>

#include "art/Sprites.h"
#include "engine/core/Engine.h"

namespace Zandrix {

class VehicleController;

/// The automatic player's view of the road: for each lane, how many seconds until the car's
/// front would meet something there (traffic ahead that comes down or cuts in, walls and
/// roadblocks), how many until anything touches it there, and where the pick-ups lie. From it,
/// the lane to steer into: the one with the most time, reached without brushing what is beside
/// the car, with a pick-up ahead preferred when its lane is safe.
class AutoPlayDriver {
public:
    static constexpr int kLanes = Art::ArtLayout::kLaneCount;
    /// Seconds ahead that the player looks; a lane clear for longer counts as clear.
    float horizon = 3.0f;
    /// World units ahead in which pick-ups are looked for.
    float pickupReach = 14.0f;
    /// How far past the lane the finger reaches, as a multiple of the car's way to it.
    float lead = 3.0f;
    /// Seconds of clear lane that a pick-up is worth.
    float pickupBonus = 0.8f;

    /// Looks at the road around the car and chooses the lane to hold; heldX is the x of the
    /// lane steered for until now. The results hold until the next call.
    void Look(const zx::Engine& engine, const VehicleController& car, float heldX);
    /// The x of the lane to hold, world units.
    float laneX() const;
    /// Where the finger goes for a car at carX (world units): past the lane, as a player
    /// reaches further to swerve faster (the car slides at a speed that grows with the
    /// finger's distance).
    float FingerX(float carX) const { return carX + lead * (laneX() - carX); }
    /// Seconds until something meets the car in the lane it is in, and in the lane chosen (at
    /// most horizon): both short, the car is boxed in.
    float TimeInOwnLane() const { return time_[ownLane_]; }
    float TimeInChosenLane() const { return time_[chosen_]; }

private:
    std::array<float, kLanes> time_{};    // seconds until the car's front meets something
    std::array<float, kLanes> side_{};    // seconds until anything touches the car
    std::array<float, kLanes> pickup_{};  // seconds to the nearest pick-up ahead, or horizon
    int ownLane_ = 0;
    int chosen_ = 0;
    void Choose(float heldX);
};

}  // namespace Zandrix

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class Road;

/// The bomb pick-up: scrolls down with the road like a coin, or while the bomb magnet is active
/// flies straight at the player's car instead. It stays where it is once the car is wrecked.
class bombs : public zx::Component {
public:
    /// The scene's road, found when the pick-up starts.
    zx::Ref<Road> track;
    /// World scroll factor (SkidMarksMovmentTest::Speed) taken at start, also the magnet's
    /// speed in world units per second; 0 after the wreck.
    float bombSpeed = 0.0f;
    /// The magnet sound has been played for this bomb.
    bool playedMagnetSound = false;

    void OnStart() override;
    /// Scrolls, or under the magnet moves toward the car by bombSpeed x frame time.
    void OnFrame() override;
    /// A collider tagged "Wall" under the trigger takes the pick-up.
    void OnTriggerStay(zx::BoxShape& other) override;
};

}  // namespace Zandrix

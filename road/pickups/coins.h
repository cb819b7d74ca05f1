#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class Road;

/// The coin pick-up: scrolls down with the road until the player's car collects it, a wall
/// takes it or it leaves the screen. It stays where it is once the car is wrecked.
class coins : public zx::Component {
public:
    /// The scene's road, found when the pick-up starts.
    zx::Ref<Road> track;
    /// World scroll factor (SkidMarksMovmentTest::Speed) taken at start; 0 after the wreck.
    float coinSpeed = 0.0f;

    void OnStart() override;
    /// Moves down by frame time x the run speed x coinSpeed.
    void OnFrame() override;
    /// A collider tagged "Wall" under the trigger takes the pick-up.
    void OnTriggerStay(zx::BoxShape& other) override;
};

}  // namespace Zandrix

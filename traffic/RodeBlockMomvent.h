#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class Road;

/// Scrolls its object down with the road (the world scroll of the pick-ups); it stands still
/// for good once the player's car is wrecked.
class RodeBlockMomvent : public zx::Component {
public:
    /// Scroll factor on the run speed: 10 before start, then SkidMarksMovmentTest::Speed (world
    /// units per screen height); 0 after the wreck.
    float Speed = 10.0f;
    /// The road, found when it starts.
    zx::Ref<Zandrix::Road> track;

    void OnStart() override;
    /// Moves down by frame time x Road::SpeedAsPercentOfScreenHeight x Speed.
    void OnFrame() override;
};

}  // namespace Zandrix

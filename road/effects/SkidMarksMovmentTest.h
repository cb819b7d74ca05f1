#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// A skid mark left on the road. Until the car effects bring the marks themselves it carries
/// only the world scroll factor that the marks, the pick-ups and the roadblock share.
class SkidMarksMovmentTest : public zx::Component {
public:
    /// World units per screen height: something that moves Road::SpeedAsPercentOfScreenHeight x
    /// Speed world units per second of game time keeps pace with the road on the 13.97-unit
    /// screen.
    static constexpr float Speed = 13.97f;
};

}  // namespace Zandrix

#pragma once

#include "road/pickups/coins.h"

namespace Zandrix {

/// The briefcase pick-up of a briefcase job: moves like a coin; the player's car marks it when
/// it collects it, so that it counts once.
class Briefcase : public coins {
public:
    /// Collected already: the car gives nothing for it again.
    bool HasBeenCollected = false;
};

}  // namespace Zandrix

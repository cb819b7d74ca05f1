#pragma once

#include "progression/PowerupPopup.h"

namespace Zandrix {

/// The popup that tells the player that a powerup has no charges left.
class BuyMorePowerupsPopup : public PowerupPopup {};

}  // namespace Zandrix

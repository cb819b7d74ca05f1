#pragma once

#include "progression/PowerupPopup.h"

namespace Zandrix {

/// The popup that announces a powerup that the story has just unlocked.
class ShowJobUnlockedPowerupPopup : public PowerupPopup {};

}  // namespace Zandrix

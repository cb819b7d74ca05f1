#pragma once

#include "progression/PowerupPopup.h"

namespace Zandrix {

/// The popup that explains a locked powerup and the job that unlocks it.
class UnlockPowerupPopup : public PowerupPopup {};

}  // namespace Zandrix

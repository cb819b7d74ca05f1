#pragma once

#include "progression/PowerupPopup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// Announces a powerup that the story has just unlocked. Its only way on is the try-out
/// button, which opens a new run where the powerup is already switched on.
class ShowJobUnlockedPowerupPopup : public PowerupPopup {
public:
    /// Loads the driving scene "main" at once.
    zx::Ref<zx::Button> TryOutPowerup;

    void OnStart() override;
};

}  // namespace Zandrix

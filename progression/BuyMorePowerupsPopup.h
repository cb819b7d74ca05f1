#pragma once

#include "progression/PowerupPopup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// Tells the player that an unlocked powerup has no charges left; once the arcade mode is open
/// and this is not an arcade run, it offers the way to the home screen, where arcade runs win
/// more.
class BuyMorePowerupsPopup : public PowerupPopup {
public:
    zx::Ref<zx::Button> CloseButton;
    /// Leaves for the home screen; hidden unless the arcade is open and this is no arcade run.
    zx::Ref<zx::Button> WinBoostsButton;

    void OnStart() override;
    /// Time scale 1, then the home scene "start" at once.
    void WinBoostsButtonHandler();
};

}  // namespace Zandrix

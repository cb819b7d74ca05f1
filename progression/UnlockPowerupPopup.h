#pragma once

#include "progression/PowerupPopup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// Explains a locked powerup and the job that unlocks it.
class UnlockPowerupPopup : public PowerupPopup {
public:
    zx::Ref<zx::Button> CloseButton;
    zx::Ref<zx::Text> FinishJobToUnlockText;

    /// As every powerup popup, and "Finish job {0} to unlock" with the powerup's JobToUnlock:
    /// the shown job numbers are the stored index + 1, so this is the job whose end unlocks it.
    void Initialize(std::shared_ptr<Powerup> shown);
    void OnStart() override { CloseOn(CloseButton); }
};

}  // namespace Zandrix

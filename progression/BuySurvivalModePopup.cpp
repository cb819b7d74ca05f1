#include "progression/BuySurvivalModePopup.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "frame/GameManager.h"

namespace Zandrix {

void BuySurvivalModePopup::OnStart() {
    if (LockText)
        LockText->text = zx::Format(
            kLockText, GameManager::Instance().Settings.Tweaks.UnlockSurvivalModeThreshold);
    CloseOn(CloseButton);
}

}  // namespace Zandrix

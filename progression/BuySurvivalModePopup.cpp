/*
 * Fills the threshold job from the game settings into the lock text and wires the close button; a
 * missing text skips only the text.
 */
#include "progression/BuySurvivalModePopup.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "frame/GameManager.h"

namespace Zandrix {

void BuySurvivalModePopup::OnStart() {
    if (FinishJobToUnlockText)
        FinishJobToUnlockText->text = zx::Format(
            kLockText, GameManager::Instance().Settings.Tweaks.UnlockSurvivalModeThreshold);
    CloseOn(CloseButton);
}

}  // namespace Zandrix

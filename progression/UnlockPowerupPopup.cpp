/*
 * Adds the unlock line to the common popup; it reads the powerup member because the argument has
 * been moved from.
 */
#include "progression/UnlockPowerupPopup.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"

namespace Zandrix {

void UnlockPowerupPopup::Initialize(std::shared_ptr<Powerup> shown) {
    PowerupPopup::Initialize(std::move(shown));
    if (FinishJobToUnlockText && powerup)
        FinishJobToUnlockText->text = zx::Format("Finish job {0} to unlock", powerup->JobToUnlock);
}

}  // namespace Zandrix

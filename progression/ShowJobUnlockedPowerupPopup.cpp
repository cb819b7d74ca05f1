/*
 * Makes the try-out button load the scene "main" through the current engine; without a button
 * nothing is wired.
 */
#include "progression/ShowJobUnlockedPowerupPopup.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace Zandrix {

void ShowJobUnlockedPowerupPopup::OnStart() {
    if (TryOutPowerup)
        TryOutPowerup->onClick.AddListener(*this, [] { zx::Engine::Current().LoadScene("main"); });
}

}  // namespace Zandrix

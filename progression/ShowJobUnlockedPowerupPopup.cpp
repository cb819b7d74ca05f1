#include "progression/ShowJobUnlockedPowerupPopup.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zandrix {

void ShowJobUnlockedPowerupPopup::Initialize(std::shared_ptr<Powerup> shown) {
    PowerupPopup::Initialize(std::move(shown));
    if (PowerupDescription && powerup)
        PowerupDescription->text = powerup->Description;
}

void ShowJobUnlockedPowerupPopup::OnStart() {
    if (TryOutPowerup)
        TryOutPowerup->onClick.AddListener(*this, [] { zx::Engine::Current().LoadScene("main"); });
}

}  // namespace Zandrix

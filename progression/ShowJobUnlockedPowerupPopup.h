#pragma once

#include "progression/PowerupPopup.h"

namespace zx {
class Button;
class Text;
}  // namespace zx

namespace Zandrix {

/// The popup that announces a powerup that the story has just unlocked. Its only way on is the
/// try-out button, which opens a new run where the powerup is already switched on.
class ShowJobUnlockedPowerupPopup : public PowerupPopup {
public:
    /// Loads the driving scene "main" at once.
    zx::Ref<zx::Button> TryOutPowerup;
    /// The powerup's description.
    zx::Ref<zx::Text> PowerupDescription;

    /// The powerup's name as the title, its description below.
    void Initialize(std::shared_ptr<Powerup> shown);
    void OnStart() override;
};

}  // namespace Zandrix

#pragma once

#include <memory>

#include "engine/ui/Text.h"
#include "progression/Popup.h"
#include "progression/Powerup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// What the three powerup popups share: the powerup shown, its name as the title and a close
/// button.
class PowerupPopup : public Popup {
public:
    /// Closes the popup.
    zx::Ref<zx::Button> CloseButton;
    /// The powerup shown.
    std::shared_ptr<Powerup> powerup;

    /// Shows the powerup's name as the title.
    void Initialize(std::shared_ptr<Powerup> shown) {
        powerup = std::move(shown);
        if (TitlePopup && powerup)
            TitlePopup->text = powerup->Name;
    }
    void OnStart() override { CloseOn(CloseButton); }
};

}  // namespace Zandrix

#pragma once

#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The popup that announces a new tier of cars to win. Its close button closes it.
class RewardTierUnlockedPopup : public Popup {
public:
    /// Closes the popup.
    zx::Ref<zx::Button> CloseButton;

    void OnStart() override { CloseOn(CloseButton); }
};

}  // namespace Zandrix

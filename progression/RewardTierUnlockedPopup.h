#pragma once

#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The popup that announces a new tier of cars to win. Its button leads to the win-a-car draw
/// with one free draw.
class RewardTierUnlockedPopup : public Popup {
public:
    /// Goes to the win-a-car draw.
    zx::Ref<zx::Button> WinFreeCarButton;

    /// Marks the next draw free, leaves the driving scene and opens the preloaded draw.
    void WinFreeCarButtonHandler();

    void OnStart() override;
};

}  // namespace Zandrix

#pragma once

#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The popup that asks the player to rate the game. Its close button closes it.
class StarsRatingPopup : public Popup {
public:
    /// Closes the popup.
    zx::Ref<zx::Button> CloseButton;

    void OnStart() override { CloseOn(CloseButton); }

    /// At least a day since the popup was last shown (ever, when never).
    static bool HasOneDayPassedSinceLastPopup();
};

}  // namespace Zandrix

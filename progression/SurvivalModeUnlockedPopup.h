#pragma once

#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The popup that announces that the arcade mode is open. Its close button closes it.
class SurvivalModeUnlockedPopup : public Popup {
public:
    /// Closes the popup.
    zx::Ref<zx::Button> CloseButton;

    void OnStart() override { CloseOn(CloseButton); }
};

}  // namespace Zandrix

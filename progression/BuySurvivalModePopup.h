#pragma once

#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The popup that offers the locked arcade mode. Its close button closes it.
class BuySurvivalModePopup : public Popup {
public:
    /// Closes the popup.
    zx::Ref<zx::Button> CloseButton;

    void OnStart() override { CloseOn(CloseButton); }
};

}  // namespace Zandrix

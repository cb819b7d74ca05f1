#pragma once

#include "frame/Multicast.h"
#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// Announces the one-time free full refill that the fuel check gives the first time the
/// player runs dry; the tank is already full when it shows.
class FreeFuelRefillPopup : public Popup {
public:
    /// Closes the popup.
    zx::Ref<zx::Button> CloseButton;
    /// Runs when the popup is closed: the run start that waited for fuel.
    Multicast<> OnClose;

    /// The full-refill sound, Close, then the OnClose subscribers; a second press while the
    /// popup shrinks does nothing.
    void OnPopupClose();

    /// Attaches OnPopupClose to the close button.
    void OnStart() override;
};

}  // namespace Zandrix

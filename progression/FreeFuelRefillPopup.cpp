#include "progression/FreeFuelRefillPopup.h"

#include "engine/ui/Button.h"
#include "frame/Audio.h"

namespace Zandrix {

void FreeFuelRefillPopup::OnPopupClose() {
    // The button stays pressable while the panel shrinks; the waiting run starts once.
    if (IsClosing())
        return;
    Audio::PlayFuelRefillMultiple();
    Close();
    OnClose();
}

void FreeFuelRefillPopup::OnStart() {
    if (CloseButton)
        CloseButton->onClick.AddListener(*this, [this] { OnPopupClose(); });
}

}  // namespace Zandrix

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The hint boxes of the driving screen.
class GameplayMessages : public zx::Component {
public:
    /// The first-chase hint and the hint to hit cars.
    zx::Ref<zx::GameObject> FirstPoliceChaseMessage;
    zx::Ref<zx::GameObject> LongTimeWithoutHittingCarsMessage;

    void ShowFirstPoliceChaseMessage() { SetShown(FirstPoliceChaseMessage, true); }
    /// Hides the first-chase hint if it shows.
    void HideFirstPoliceChaseMessage() { SetShown(FirstPoliceChaseMessage, false); }
    /// Shows the idle hint unless it shows.
    void ShowLongTimeWithoutHittingCarsMessage() {
        SetShown(LongTimeWithoutHittingCarsMessage, true);
    }
    /// Hides the idle hint if it shows.
    void HideLongTimeWithoutHittingCarsMessage() {
        SetShown(LongTimeWithoutHittingCarsMessage, false);
    }

private:
    static void SetShown(const zx::Ref<zx::GameObject>& box, bool shown) {
        if (box && box->activeSelf() != shown)
            box->SetActive(shown);
    }
};

}  // namespace Zandrix

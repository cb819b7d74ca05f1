/*
 * Keeps no flag of its own: the mark's active state is the switch's state, so a switch without a
 * mark reads as on whatever SetState was given.
 */
#include "progression/StripeButton.h"

#include "engine/ui/UIImage.h"

namespace Zandrix {

void StripeButton::SetState(bool buttonActive) {
    if (stateIndicator)
        stateIndicator->gameObject().SetActive(!buttonActive);
}

bool StripeButton::IsActive() const {
    return !(stateIndicator && stateIndicator->gameObject().activeSelf());
}

}  // namespace Zandrix

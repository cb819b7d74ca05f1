/*
 * Starts the inherited fade-out on enabling when PlayOnWake is set.
 */
#include "frame/FadeOutUIElement.h"

namespace Zandrix {

void FadeOutUIElement::OnEnabled() {
    if (PlayOnWake)
        AnimateOut([] {});
}

}  // namespace Zandrix

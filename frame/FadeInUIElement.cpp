/*
 * Starts the inherited fade-in on enabling when PlayOnWake is set.
 */
#include "frame/FadeInUIElement.h"

namespace Zandrix {

void FadeInUIElement::OnEnabled() {
    if (PlayOnWake)
        AnimateIn();
}

}  // namespace Zandrix

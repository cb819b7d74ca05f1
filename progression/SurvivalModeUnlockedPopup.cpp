/*
 * Wires the continue button to run the OnClose subscribers and then hide the popup.
 */
#include "progression/SurvivalModeUnlockedPopup.h"

#include "engine/ui/Button.h"

namespace Zandrix {

void SurvivalModeUnlockedPopup::ContinuePlayingInStoryModeButtonHandler() {
    OnClose();
    // A subscriber may have destroyed the popup, so its object is touched only while it is alive.
    if (IsAlive())
        gameObject().SetActive(false);
}

void SurvivalModeUnlockedPopup::OnStart() {
    if (ContinuePlayingInStoryModeButton)
        ContinuePlayingInStoryModeButton->onClick.AddListener(
            *this, [this] { ContinuePlayingInStoryModeButtonHandler(); });
}

}  // namespace Zandrix

/*
 * Leads from the popup's button to the win-a-car scene. The handler shows the transition view,
 * stores the free offer, lets the driving scene leave and then activates the loader. Without a
 * driving screen the offer and the scene switch still go ahead.
 */
#include "progression/RewardTierUnlockedPopup.h"

#include "engine/ui/Button.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Preferences.h"
#include "frame/SceneHandle.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/ShowHide.h"

namespace Zandrix {

void RewardTierUnlockedPopup::OnStart() {
    if (WinFreeCarButton)
        WinFreeCarButton->onClick.AddListener(*this, [this] { WinFreeCarButtonHandler(); });
}

void RewardTierUnlockedPopup::WinFreeCarButtonHandler() {
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (screen)
        ShowHide(screen->TransitionToWinACar, true);
    // Stored before the switch, so the offer is already in the preferences when the draw opens.
    Preferences::SetHasPendingFreeVehicleOffer(true);
    if (screen)
        screen->LeaveMainScene();
    AsyncSceneLoaderHub::LoaderFor(SceneHandle::WinACar).Activate();
}

}  // namespace Zandrix

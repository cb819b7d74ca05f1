#include "progression/RewardTierUnlockedPopup.h"

#include "engine/ui/Button.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Preferences.h"
#include "frame/SceneHandle.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {

void RewardTierUnlockedPopup::OnStart() {
    if (WinFreeCarButton)
        WinFreeCarButton->onClick.AddListener(*this, [this] { WinFreeCarButtonHandler(); });
}

void RewardTierUnlockedPopup::WinFreeCarButtonHandler() {
    Preferences::SetHasPendingFreeVehicleOffer(true);
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        screen->LeaveMainScene();
    AsyncSceneLoaderHub::LoaderFor(SceneHandle::WinACar).Activate();
}

}  // namespace Zandrix

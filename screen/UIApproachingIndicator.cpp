#include "screen/UIApproachingIndicator.h"

#include "road/player/VehicleController.h"

namespace Zandrix {

void UIApproachingIndicator::Show() {
    const VehicleController* car = VehicleController::Instance();
    if (car && car->isCarWrecked)
        return;
    IsShowing = true;
    gameObject().SetActive(true);
}

void UIApproachingIndicator::ResetIndicator() {
    IsShowing = false;
    gameObject().SetActive(false);
}

}  // namespace Zandrix

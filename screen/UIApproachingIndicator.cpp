#include "screen/UIApproachingIndicator.h"

#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/UIApproachingIndicatorOverseer.h"

namespace Zandrix {

zx::Routine UIApproachingIndicator::ClearAfter(float seconds) {
    co_await zx::WaitSeconds{seconds};
    isShowing = false;
}

void UIApproachingIndicator::Show() {
    const VehicleController* car = VehicleController::Instance();
    if (car && car->isCarWrecked)
        return;
    isShowing = true;
    if (const auto* screen = DrivingSceneCanvasController::Instance())
        if (screen->ApproachingIndicatorOverseer)
            requestOrder = screen->ApproachingIndicatorOverseer->NextRequestOrder();
    showing_.Stop();
    showing_ = StartRoutine(ClearAfter(kShowingTime));
}

void UIApproachingIndicator::Reset() {
    showing_.Stop();
    isShowing = false;
}

}  // namespace Zandrix

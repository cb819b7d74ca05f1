/*
 * Points the driving screen's TransitionToCardWinning at this component's own object; without a
 * controller the call does nothing.
 */
#include "screen/AssignToBuggyDrivingSceneController.h"

#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {

void AssignToBuggyDrivingSceneController::AssignToDrivingSceneCanvasController() {
    if (DrivingSceneCanvasController)
        DrivingSceneCanvasController->TransitionToCardWinning = &gameObject();
}

}  // namespace Zandrix

/*
 * Adds a second drift and stop to the traffic collision reaction, and clears a chase hint from the
 * driving screen on removal.
 */
#include "traffic/PoliceVehicle.h"

#include "screen/DrivingSceneCanvasController.h"
#include "screen/GameplayMessages.h"

namespace Zandrix {

void PoliceVehicle::OnCollisionEnter(const zx::Collision& collision) {
    AutonomousVehicle::OnCollisionEnter(collision);
    Hock();
    isDriftingFromCollision = true;
    ProcessCollision(0.5f);
}

void PoliceVehicle::OnDestroyed() {
    AutonomousVehicle::OnDestroyed();
    // Screen and message panel are both checked, since the car can be destroyed when either is
    // absent.
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        if (GameplayMessages* messages = screen->gameplayMessages.Get())
            messages->HideFirstPoliceChaseMessage();
}

}  // namespace Zandrix

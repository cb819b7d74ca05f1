/*
 * Ends the run through the player's controller when CarEntering yields a car that has one; for
 * other cars nothing happens.
 */
#include "traffic/ConcreteBarrier.h"

#include "road/player/VehicleController.h"

namespace Zandrix {

void ConcreteBarrier::OnTriggerEnter(zx::BoxShape& other) {
    zx::GameObject* car = CarEntering(other);
    if (!car)
        return;
    if (VehicleController* player = car->GetComponent<VehicleController>())
        player->GameOverBehavierOnCol(nullptr, true);
}

}  // namespace Zandrix

#include "screen/ContextualBombCounter.h"

#include "road/player/VehicleController.h"

namespace Zandrix {

void ContextualBombCounter::Show() {
    const VehicleController* car = VehicleController::Instance();
    shown = car ? car->bombs : 0;
    gameObject().SetActive(true);
}

}  // namespace Zandrix

#include "traffic/ConcreteBarrier.h"

#include "road/player/VehicleController.h"
#include "traffic/PlayerContact.h"

namespace Zandrix {

void ConcreteBarrier::OnTriggerEnter(zx::BoxShape& other) {
    if (VehicleController* car = PlayerContact::CarOf(other))
        car->GameOverBehavierOnCol(nullptr, true);
}

}  // namespace Zandrix

#include "traffic/ChickenCoopBuilding.h"

#include "road/player/VehicleController.h"
#include "traffic/PlayerContact.h"

namespace Zandrix {

void ChickenCoopBuilding::OnTriggerEnter(zx::BoxShape& other) {
    VehicleController* car = PlayerContact::CarOf(other);
    if (!car || hitByPlayer)
        return;
    hitByPlayer = true;
    if (PlayerContact::IsShielded()) {
        car->ProcessCollision(VehicleController::CollisionType::LightUnstabilizing);
    } else {
        car->ProcessCollision(VehicleController::CollisionType::LightDamaging);
        car->TakeDamage(kDamage);
    }
    // The coop's coin reward comes with the chicken coop set piece.
}

}  // namespace Zandrix

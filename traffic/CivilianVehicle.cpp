#include "traffic/CivilianVehicle.h"

#include "engine/physics/Collision.h"
#include "road/player/VehicleController.h"
#include "traffic/PlayerContact.h"

namespace Zandrix {

void CivilianVehicle::OnCollisionEnter(const zx::Collision& collision) {
    AutonomousVehicle::OnCollisionEnter(collision);
    if (!collision.otherObject)
        return;
    if (VehicleController* car = PlayerContact::CarOf(*collision.otherObject))
        car->RegisterCollisionWithCivilianVehicle(gameObject());
}

}  // namespace Zandrix

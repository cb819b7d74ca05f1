/*
 * Solid hits go to the base handler first and then to the player's car, while a trigger overlap
 * can lower this vehicle's forward speed but not raise it.
 */
#include "traffic/CivilianVehicle.h"

#include "engine/physics/BoxShape.h"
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

// The speed is copied at the moment of entry, not tracked afterwards: at 12 meeting 8 this vehicle
// drops to 8, while at 8 meeting 12 it keeps 8.
void CivilianVehicle::OnTriggerEnter(zx::BoxShape& other) {
    const zx::GameObject& object = other.gameObject();
    const AutonomousVehicle* ahead = object.GetComponent<AutonomousVehicle>();
    if (ahead && ahead != this && object.GetComponent<Vehicle>() &&
        ahead->VehicleForwardSpeed < VehicleForwardSpeed)
        VehicleForwardSpeed = ahead->VehicleForwardSpeed;
}

}  // namespace Zandrix

/*
 * Resolves a touched shape or object to a car by searching its parents, and answers whether the
 * shield is in effect.
 */
#include "traffic/PlayerContact.h"

#include "engine/physics/BoxShape.h"
#include "progression/Powerup.h"
#include "road/Vehicle.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PregamePowerupPanel.h"

namespace Zandrix::PlayerContact {

VehicleController* CarOf(const zx::GameObject& object) {
    return object.GetComponentInParent<VehicleController>();
}

VehicleController* CarOf(const zx::BoxShape& shape) {
    return CarOf(shape.gameObject());
}

zx::GameObject* SolidCarOf(const zx::BoxShape& collider) {
    if (collider.isTrigger())
        return nullptr;
    const Vehicle* vehicle = collider.gameObject().GetComponentInParent<Vehicle>();
    zx::GameObject& car = vehicle ? vehicle->gameObject() : collider.gameObject();
    // Either tag is enough, since || binds tighter than the conditional. The tag is read from the
    // Vehicle's object, so an untagged child collider still yields its car.
    return car.CompareTag("Car") || car.CompareTag("EnemyCar") ? &car : nullptr;
}

bool IsShielded() {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    // A missing screen or panel reads as unshielded.
    return screen && screen->IsShieldActive && screen->PregamePowerupPanel &&
           screen->PregamePowerupPanel->IsPowerupTypeActive<ShieldDeflectorPowerup>();
}

}  // namespace Zandrix::PlayerContact

#pragma once

namespace zx {
class BoxShape;
class GameObject;
}  // namespace zx

namespace Zandrix {

class VehicleController;

/// What the hazards ask of a contact with the player's car.
namespace PlayerContact {
/// The player's car that the shape belongs to (on its object or above), or null.
VehicleController* CarOf(const zx::BoxShape& shape);
VehicleController* CarOf(const zx::GameObject& object);
/// The car a collider stands for: the object carrying its Vehicle (the collider's own object
/// when none does), when that is tagged "Car" or "EnemyCar" and the collider is solid. A car's
/// triggers (its body trigger, its side sensors) reach out past the car and are no contact.
zx::GameObject* SolidCarOf(const zx::BoxShape& collider);
/// The shield is up and the ShieldDeflector powerup is active.
bool IsShielded();
}  // namespace PlayerContact

}  // namespace Zandrix

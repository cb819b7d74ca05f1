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
/// The shield is up and the ShieldDeflector powerup is active.
bool IsShielded();
}  // namespace PlayerContact

}  // namespace Zandrix

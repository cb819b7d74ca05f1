/*
 * Turns the first solid contact with an object tagged "Car" into opposite pushes on car and prop;
 * hasMoved then blocks later contacts.
 */
#include "traffic/FlyingProp.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

void FlyingProp::OnCollisionEnter(const zx::Collision& collision) {
    zx::GameObject* other = collision.otherObject;
    if (hasMoved || !other || !other->CompareTag("Car") || collision.contacts.empty())
        return;
    // With a normal of length 1 the car gets 100 against it, or 200 with a VehicleController, and
    // the prop 400 along it.
    const zx::Vec2 n = collision.contacts.front().normal * 100.0f;
    if (zx::RigidBody* body = collision.otherBody) {
        body->AddForce(-n);
        if (other->GetComponent<VehicleController>())
            body->AddForce(-n);
    } else {
        zx::Log::Error("contact point has no rigidbody");
    }
    if (zx::RigidBody* own = collision.thisBody)
        own->AddForce(n * 4.0f);
    hasMoved = true;
}

}  // namespace Zandrix

#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace zx {

class BoxShape;
class RigidBody;

/// Stage of a touch between two shapes or bodies.
enum class ContactPhase { Enter, Stay, Exit };

/// A trigger overlap of two shapes found by a step.
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    BoxShape* a = nullptr;
    BoxShape* b = nullptr;
};

/// A collision of two sides found by a step, with what each side is handed.
struct CollisionEvent {
    ContactPhase phase = ContactPhase::Enter;
    Collision forA;  ///< as side A sees it (thisBody or thisShape is A)
    Collision forB;
    // The sides themselves: a body, or a shape without one.
    RigidBody* bodyA = nullptr;
    BoxShape* shapeA = nullptr;
    RigidBody* bodyB = nullptr;
    BoxShape* shapeB = nullptr;
};

/// Hands contact events to the components of the objects involved: a shape's object and,
/// when the shape sits on a child of its body, the body's object too.
class PhysicsEvents {
public:
    /// Both sides get the event when both are still in the world.
    static void Deliver(const TriggerEvent& e);
    static void Deliver(const CollisionEvent& e);

    /// One side's trigger callback: self's object and body object get other.
    static void DeliverTrigger(ContactPhase phase, BoxShape& self, BoxShape& other);
    /// One side's collision callback, to the side's body object (or shape object) and the
    /// objects of its shapes named in the contacts.
    static void DeliverCollision(ContactPhase phase, const Collision& c, RigidBody* body,
                                 BoxShape* lone);

    /// Whether a shape or body is alive and still registered in a world.
    static bool InWorld(const BoxShape* s);
    static bool InWorld(const RigidBody* b);
};

}  // namespace zx

#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace zx {

class BoxShape;
class GameObject;
class RigidBody;

/// One point where two shapes touch, seen from the receiving side.
struct ContactPoint {
    Vec2 point;               ///< world position of the point, in world units
    Vec2 normal;              ///< unit vector from the other body into this one
    float separation = 0.0f;  ///< distance between the shapes there; negative when they overlap
    BoxShape* thisShape = nullptr;   ///< the receiver's shape
    BoxShape* otherShape = nullptr;  ///< the shape it touches
};

/// A contact between two bodies (or a body and a shape without one), as one side sees it.
/// Handed to the collision callbacks; the pointers are valid for the duration of the call.
struct Collision {
    BoxShape* thisShape = nullptr;      ///< own shape of the first contact point (null when gone)
    BoxShape* otherShape = nullptr;     ///< other shape of the first contact point (null when gone)
    RigidBody* thisBody = nullptr;      ///< own body, or null for a shape without one
    RigidBody* otherBody = nullptr;     ///< the other body, or null for a shape without one
    GameObject* otherObject = nullptr;  ///< the other body's object, else the other shape's object
    Vec2 relativeVelocity;  ///< own velocity minus the other's at the first point, units per second
    /// Touching points, the first one first; empty in an exit.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The contact point at index (0 is the first).
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace zx

#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/OrientedBox.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace zx {

class GameObject;
class PhysicsWorld;
class RigidBody;
class Transform;

/// A kinematic Box2D body that carries the shapes without a rigid body that share a frame:
/// the parent of their objects, or the object itself for a root or a shape that moves on its
/// own. It glides to where its frame's transform is each step.
struct ShapeCarrier {
    b2Body* body = nullptr;
    const Transform* frame = nullptr;
    Ref<GameObject> frameObject;  ///< guards the frame pointer
    int shapes = 0;               ///< shapes on it; it goes with the last
    int index = -1;               ///< position in the world's carrier list
    Vec2 targetPosition;          ///< frame placement last taken
    float targetRotation = 0.0f;  ///< degrees
    bool refresh = false;         ///< a carried box was reshaped: bounds to be refreshed
};

/// What the physics world keeps about a registered shape. Owned by the shape, written by
/// the world only.
struct ShapeProxy {
    PhysicsWorld* world = nullptr;    ///< the world while registered, else null
    uint32_t id = 0;                  ///< unique among the world's shapes and bodies
    RigidBody* body = nullptr;        ///< the body the shape belongs to, or null
    ShapeCarrier* carrier = nullptr;  ///< what carries a shape without a rigid body
    bool alone = false;               ///< moved within its frame once: carried on its own since
    b2Fixture* fixture = nullptr;     ///< the shape in the simulation, null until placed
    Transform* parent = nullptr;      ///< parent when placed, to notice re-parenting
    bool pending = false;             ///< the owner is to be found and the fixture made
    int index = -1;                   ///< position in the world's shape list
    int bodiedIndex = -1;             ///< position in the world's list of shapes on bodies

    // The box in the owner's frame (the body's or the carrier's), as last given to Box2D.
    Vec2 localCentre;
    Vec2 localHalf;
    float localAngle = 0.0f;  ///< radians

    OrientedBox worldBox;  ///< placement after the last step
    DepthRange depth;      ///< world depth range after the last sync
};

/// What the physics world keeps about a registered rigid body.
struct BodyProxy {
    PhysicsWorld* world = nullptr;  ///< the world while registered, else null
    uint32_t id = 0;                ///< unique among the world's shapes and bodies
    b2Body* body = nullptr;         ///< the body in the simulation
    b2Joint* lock = nullptr;        ///< joint to the ground that holds frozen position axes
    Vec2 lockAnchor;                ///< world position held by the frozen axes
    bool refresh = false;           ///< a box on it was reshaped: bounds to be refreshed
    int index = -1;                 ///< position in the world's body list

    // Transform placement at the last sync, to tell code moves from physics moves.
    Vec2 syncedPosition;
    float syncedRotation = 0.0f;  ///< degrees
    // Box2D placement at the start of the step, to tell whether the solver moved the body.
    Vec2 stepPosition;
    float stepAngle = 0.0f;  ///< radians
    // Velocities going into the step, for the speed of impacts.
    Vec2 stepVelocity;
    float stepAngularVelocity = 0.0f;  ///< radians per second
};

}  // namespace zx

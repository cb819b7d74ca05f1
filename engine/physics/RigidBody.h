#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EnumFlags.h"
#include "engine/physics/PhysicsProxy.h"

namespace zx {

/// How AddForce and AddTorque read their amount.
enum class ForceMode {
    Force,           ///< units of mass x length / s^2, spread over the next step
    Acceleration,    ///< length / s^2 whatever the mass, over the next step
    Impulse,         ///< mass x length / s, at once
    VelocityChange,  ///< length / s whatever the mass, at once
};

/// Axes the solver holds still. Position axes hold the body's origin on its place at the
/// time of the lock (or of the last move by code); rotation holds the angle.
enum class RigidBodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

ZX_ENUM_FLAGS(RigidBodyConstraints)
/// Whether every axis of flags is in set.
constexpr bool HasConstraints(RigidBodyConstraints set, RigidBodyConstraints flags) {
    return (set & flags) == flags;
}

/// A body in the plane: dynamic (moved by the solver) or kinematic (moved by its transform,
/// pushing dynamic bodies with no give). Its shapes are the BoxShapes on its object and its
/// children that have no nearer body. Inertia follows the solid shapes; triggers add none.
class RigidBody final : public Component {
public:
    /// The mass that stands for an infinite one: large, finite, safe for the solver.
    static constexpr float kMaxMass = 1.0e6f;
    /// The smallest mass kept.
    static constexpr float kMinMass = 1.0e-3f;

    /// Mass in mass units (1 by default). Values are kept within kMinMass..kMaxMass;
    /// infinity gives kMaxMass and NaN is refused with a warning.
    float mass() const { return mass_; }
    void SetMass(float mass);
    /// Rotational inertia about the centre of mass, from the solid shapes and the mass.
    float inertia() const;

    /// Whether the transform moves the body (true) or the solver does (false).
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    /// Linear velocity in world units per second. Kinematic bodies report the speed of their
    /// transform and ignore writes.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Angular velocity in radians per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float radiansPerSecond);

    /// Linear damping per second (0 by default): v /= 1 + step x drag each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular damping per second (0.05 by default).
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// The frozen axes.
    RigidBodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidBodyConstraints constraints);

    /// Pushes the body at its centre of mass.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    /// Turns the body; counter-clockwise is positive.
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    /// For the next step, a force along the line from centre to the body's nearest shape
    /// point, of size force x (1 - d / radius) at distance d; none at d >= radius.
    void AddBlastForce(float force, Vec2 centre, float radius);

    /// World position of the body's origin and rotation in degrees, as the solver has them.
    Vec2 position() const;
    float rotation() const;
    /// World position of the centre of mass.
    Vec2 worldCentreOfMass() const;

    ~RigidBody() override;

    void OnEnabled() override;
    void OnDisabled() override;
    std::unique_ptr<Component> Clone() const override;

private:
    friend class PhysicsWorld;
    friend class ContactPass;
    friend class PhysicsEvents;

    // Gives Box2D the mass, centre and inertia from the solid fixtures.
    void ApplyMass();
    // Makes the ground joint and rotation lock that hold the frozen axes.
    void ApplyConstraints();
    bool dynamicInWorld() const;
    struct MassFrame {
        Vec2 centre;    // centre of mass in the body's frame
        float inertia;  // about the centre of mass
    };
    // Solid shapes share the mass by area; a body without any behaves as a unit square.
    static MassFrame ComputeMassFrame(b2Body* body, float mass);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    RigidBodyConstraints constraints_ = RigidBodyConstraints::None;
    Vec2 velocity_;                 // kept while not in a world
    float angularVelocity_ = 0.0f;  // kept while not in a world
    BodyProxy proxy_;
};

}  // namespace zx

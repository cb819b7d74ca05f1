/*
 * Holds a body's mass, damping, locks and velocities, and mirrors them into a Box2D body while the
 * component is in a physics world. Setters store the value and push it on if there is a body;
 * velocity and placement are read from the body when it exists, otherwise from the stored fields
 * or the transform. Mass, centre and inertia come from the solid fixtures by ComputeMassFrame, and
 * ApplyMass must write them again after any call that makes Box2D reset its own. Forces and
 * torques reach only a dynamic body in the world; otherwise they are dropped, not queued.
 */
#include "engine/physics/RigidBody.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace zx {
namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A box's inertia per unit mass about its own centre.
float BoxInertia(Vec2 half) {
    // The usual (w² + h²) / 12 in half extents: a unit square has halves of 0.5, so (0.25 + 0.25)
    // / 3 = 1/6.
    return (half.x * half.x + half.y * half.y) / 3.0f;
}

}  // namespace

RigidBody::MassFrame RigidBody::ComputeMassFrame(b2Body* body, float mass) {
    float area = 0.0f;
    Vec2 moment;
    // A null body skips the loop and ends in the unit-square fallback below.
    for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
        const auto* s = reinterpret_cast<const BoxShape*>(f->GetUserData().pointer);
        if (!s || s->isTrigger())
            continue;
        const ShapeProxy& p = s->proxy_;
        float a = 4.0f * p.localHalf.x * p.localHalf.y;
        area += a;
        moment += p.localCentre * a;
    }
    // Written as a negation so that a NaN area also takes the fallback; 1/6 is BoxInertia of a
    // unit square.
    if (!(area > 0.0f))
        return {{}, mass / 6.0f};
    MassFrame m{moment / area, 0.0f};
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const auto* s = reinterpret_cast<const BoxShape*>(f->GetUserData().pointer);
        if (!s || s->isTrigger())
            continue;
        const ShapeProxy& p = s->proxy_;
        // Each box adds its own inertia plus its share times the squared distance to the common
        // centre. With mass 2 and two unit squares at x = -1 and 1, each share is 1 and the sum is
        // 2 x (1/6 + 1) = 2.33.
        float share = mass * 4.0f * p.localHalf.x * p.localHalf.y / area;
        m.inertia += share * (BoxInertia(p.localHalf) + (p.localCentre - m.centre).LengthSquared());
    }
    return m;
}

bool RigidBody::dynamicInWorld() const {
    return proxy_.body && !kinematic_;
}

RigidBody::~RigidBody() {
    // Released without callbacks (engine shutdown): leave the world quietly.
    if (proxy_.world)
        proxy_.world->Remove(*this, false);
}

void RigidBody::OnEnabled() {
    gameObject().engine().GetSystem<PhysicsWorld>().Add(*this);
}

void RigidBody::OnDisabled() {
    if (proxy_.world)
        proxy_.world->Remove(*this);
}

std::unique_ptr<Component> RigidBody::Clone() const {
    auto copy = std::make_unique<RigidBody>();
    copy->mass_ = mass_;
    copy->drag_ = drag_;
    copy->angularDrag_ = angularDrag_;
    copy->kinematic_ = kinematic_;
    copy->constraints_ = constraints_;
    // Read through the getters, since the stored fields lag behind while the solver moves the
    // body. The proxy is not copied, so the copy starts outside the world.
    copy->velocity_ = velocity();
    copy->angularVelocity_ = angularVelocity();
    return copy;
}

// ---- Mass --------------------------------------------------------------------------------

void RigidBody::SetMass(float mass) {
    // NaN has to be caught here because std::clamp would pass it through.
    if (std::isnan(mass)) {
        Log::Warning(Format("Mass of '{0}' must be a number; it stays {1}", name(), mass_));
        return;
    }
    mass_ = std::clamp(mass, kMinMass, kMaxMass);  // infinity reads as kMaxMass
    ApplyMass();
}

float RigidBody::inertia() const {
    if (HasConstraints(constraints_, RigidBodyConstraints::FreezeRotation))
        return 0.0f;
    return ComputeMassFrame(proxy_.body, mass_).inertia;
}

void RigidBody::ApplyMass() {
    if (!dynamicInWorld())
        return;
    MassFrame m = ComputeMassFrame(proxy_.body, mass_);
    b2MassData data;
    data.mass = mass_;
    data.center.Set(m.centre.x, m.centre.y);
    // Box2D subtracts mass x centre² again on its side. With mass 2, centre (1, 0) and central
    // inertia 0.33 it is given 2.33 and keeps 0.33.
    data.I = m.inertia + mass_ * m.centre.LengthSquared();  // Box2D wants it about the origin
    proxy_.body->SetMassData(&data);
}

// ---- Kind and locks ----------------------------------------------------------------------

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic)
        return;
    // Saves the body's velocities before they are zeroed below.
    if (proxy_.body && kinematic) {
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    kinematic_ = kinematic;
    if (!proxy_.body)
        return;
    // SetType resets Box2D's mass data, so ApplyMass has to follow. kinematic_ is already updated
    // because ApplyConstraints and ApplyMass both read it.
    proxy_.body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    proxy_.body->SetLinearVelocity(b2Vec2_zero);
    proxy_.body->SetAngularVelocity(0.0f);
    ApplyConstraints();
    ApplyMass();
}

void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
    if (constraints_ == constraints)
        return;
    constraints_ = constraints;
    ApplyConstraints();
}

void RigidBody::ApplyConstraints() {
    b2Body* b = proxy_.body;
    if (!b)
        return;
    b2World* world = b->GetWorld();
    // The old joint goes first, or the body would be held to two places. The new one anchors at
    // the current position, even when only the rotation flag changed.
    if (proxy_.lock) {
        world->DestroyJoint(proxy_.lock);
        proxy_.lock = nullptr;
    }
    const bool fixedRotation =
        !kinematic_ && HasConstraints(constraints_, RigidBodyConstraints::FreezeRotation);
    if (b->IsFixedRotation() != fixedRotation) {
        b->SetFixedRotation(fixedRotation);  // resets Box2D's mass data
        ApplyMass();
    }
    proxy_.lockAnchor = {b->GetPosition().x, b->GetPosition().y};
    if (kinematic_)
        return;
    const bool fx = HasConstraints(constraints_, RigidBodyConstraints::FreezePositionX);
    const bool fy = HasConstraints(constraints_, RigidBodyConstraints::FreezePositionY);
    b2Body& ground = proxy_.world->ground();
    // The revolute joint pins the origin but leaves rotation free; FreezeRotation is handled
    // apart, by the fixed-rotation flag above.
    if (fx && fy) {
        b2RevoluteJointDef d;
        d.Initialize(&ground, b, b->GetPosition());
        proxy_.lock = world->CreateJoint(&d);
    } else if (fx || fy) {
        // A wheel joint without a spring: free along its axis and in rotation.
        b2WheelJointDef d;
        // The axis is the direction that stays free: freezing Y gives (1, 0), so the body still
        // slides along x.
        d.Initialize(&ground, b, b->GetPosition(), fy ? b2Vec2(1.0f, 0.0f) : b2Vec2(0.0f, 1.0f));
        d.stiffness = 0.0f;
        d.damping = 0.0f;
        proxy_.lock = world->CreateJoint(&d);
    }
}

void RigidBody::SetDrag(float drag) {
    // The negated test refuses NaN as well as negative values.
    if (!(drag >= 0.0f))
        return;
    drag_ = drag;
    if (proxy_.body)
        proxy_.body->SetLinearDamping(drag);
}

void RigidBody::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f))
        return;
    angularDrag_ = drag;
    if (proxy_.body)
        proxy_.body->SetAngularDamping(drag);
}

// ---- Motion ------------------------------------------------------------------------------

Vec2 RigidBody::velocity() const {
    if (!proxy_.body)
        return velocity_;
    b2Vec2 v = proxy_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::SetVelocity(Vec2 v) {
    if (!Finite(v)) {
        Log::Warning(Format("Velocity of '{0}' must be finite; it is left as it was", name()));
        return;
    }
    // The write is dropped entirely, not kept for when the body turns dynamic.
    if (kinematic_)
        return;
    velocity_ = v;
    if (proxy_.body)
        proxy_.body->SetLinearVelocity({v.x, v.y});
}

float RigidBody::angularVelocity() const {
    return proxy_.body ? proxy_.body->GetAngularVelocity() : angularVelocity_;
}

void RigidBody::SetAngularVelocity(float w) {
    if (!std::isfinite(w)) {
        Log::Warning(
            Format("Angular velocity of '{0}' must be finite; it is left as it was", name()));
        return;
    }
    if (kinematic_)
        return;
    angularVelocity_ = w;
    if (proxy_.body)
        proxy_.body->SetAngularVelocity(w);
}

void RigidBody::AddForce(Vec2 force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Warning(Format("Force on '{0}' must be finite; it is dropped", name()));
        return;
    }
    if (!dynamicInWorld())
        return;
    b2Body& b = *proxy_.body;
    const b2Vec2 f(force.x, force.y);
    // For mass 2 and an amount of 3, Force accelerates by 1.5 and Acceleration by 3 over the step,
    // while Impulse changes the velocity by 1.5 and VelocityChange by 3 at once.
    switch (mode) {
        case ForceMode::Force:
            b.ApplyForceToCenter(f, true);
            break;
        case ForceMode::Acceleration:
            b.ApplyForceToCenter(mass_ * f, true);
            break;
        case ForceMode::Impulse:
            b.ApplyLinearImpulseToCenter(f, true);
            break;
        case ForceMode::VelocityChange:
            b.ApplyLinearImpulseToCenter(mass_ * f, true);
            break;
    }
}

void RigidBody::AddTorque(float torque, ForceMode mode) {
    if (!std::isfinite(torque)) {
        Log::Warning(Format("Torque on '{0}' must be finite; it is dropped", name()));
        return;
    }
    if (!dynamicInWorld())
        return;
    b2Body& b = *proxy_.body;
    // Multiplying by the inertia cancels Box2D's division by it, so Acceleration and
    // VelocityChange act alike on all bodies. It is 0 while rotation is frozen, and those modes
    // then apply nothing.
    const float i = inertia();
    switch (mode) {
        case ForceMode::Force:
            b.ApplyTorque(torque, true);
            break;
        case ForceMode::Acceleration:
            b.ApplyTorque(i * torque, true);
            break;
        case ForceMode::Impulse:
            b.ApplyAngularImpulse(torque, true);
            break;
        case ForceMode::VelocityChange:
            b.ApplyAngularImpulse(i * torque, true);
            break;
    }
}

void RigidBody::AddBlastForce(float force, Vec2 centre, float radius) {
    if (!dynamicInWorld() || !(radius > 0.0f) || !std::isfinite(force) || !Finite(centre))
        return;
    // The nearest point of the solid shapes, else of any shape, else the body's origin.
    float best = std::numeric_limits<float>::infinity();
    Vec2 nearest = position();
    // Pass 0 looks at solid shapes; pass 1 looks at triggers and runs only if best is still
    // infinite.
    for (int pass = 0; pass < 2 && !std::isfinite(best); ++pass) {
        for (BoxShape* s : gameObject().GetComponentsInChildren<BoxShape>()) {
            // The child search can also return shapes that belong to another body further down, so
            // the owner is checked.
            if (s->attachedRigidBody() != this || s->isTrigger() != (pass == 1))
                continue;
            Vec2 q = s->ClosestPoint(centre);
            float d = Vec2::Distance(q, centre);
            if (d < best) {
                best = d;
                nearest = q;
            }
        }
    }
    const float d = std::isfinite(best) ? best : Vec2::Distance(nearest, centre);
    // Also keeps the falloff factor positive, so a blast cannot pull the body in.
    if (d >= radius)
        return;
    Vec2 dir = (nearest - centre).Normalized();
    // A nearest point equal to the blast centre gives no direction, so the push goes towards the
    // centre of mass. If that coincides too, there is no push.
    if (dir == Vec2{})
        dir = (worldCentreOfMass() - centre).Normalized();  // centre inside
    if (dir == Vec2{})
        return;
    // Force 10 with radius 4 at distance 1 gives 10 x 0.75 = 7.5. It acts at the centre of mass,
    // so a blast adds no spin.
    AddForce(dir * (force * (1.0f - d / radius)), ForceMode::Force);
}

// ---- Placement ---------------------------------------------------------------------------

Vec2 RigidBody::position() const {
    if (!proxy_.body)
        return transform().position().xy();
    return {proxy_.body->GetPosition().x, proxy_.body->GetPosition().y};
}

float RigidBody::rotation() const {
    if (!proxy_.body)
        return transform().rotation();
    return proxy_.body->GetAngle() * math::kRadToDeg;
}

Vec2 RigidBody::worldCentreOfMass() const {
    // Without a body the origin stands in for the centre of mass.
    if (!proxy_.body)
        return position();
    b2Vec2 c = proxy_.body->GetWorldCenter();
    return {c.x, c.y};
}

}  // namespace zx

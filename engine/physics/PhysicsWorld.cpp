/*
 * Runs the Box2D simulation and keeps it in line with the transforms of registered bodies and
 * shapes. Shapes wait in a queue until Flush puts them on the nearest registered body above them,
 * or on a kinematic carrier when there is none. Step carries transform changes into Box2D,
 * simulates, writes dynamic bodies back, and then lets the contact and trigger passes collect
 * events, which Deliver hands out last. The proxies in shapes and bodies hold the shared state:
 * list positions, fixtures and the placements last synced, against which later changes are
 * detected.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"

namespace zx {
namespace {

// A shape or kinematic body that code moves glides there over the step, so that it pushes
// dynamic bodies with a speed; farther moves (spawns, resets) jump.
constexpr float kMaxGlide = 1.0f;         // world units per step
constexpr float kMaxGlideAngle = 0.785f;  // radians per step
constexpr float kMinHalfExtent = 0.005f;  // Box2D needs boxes with an area
constexpr float kFriction = 0.3f;

b2Vec2 B(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V(b2Vec2 v) {
    return {v.x, v.y};
}
bool Finite(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

BoxShape* ShapeOf(b2Fixture* f) {
    return reinterpret_cast<BoxShape*>(f->GetUserData().pointer);
}

// Equality is exact: SyncShapes compares a fresh box with the one last given to Box2D and leaves
// the fixture alone when they match.
struct LocalBox {
    Vec2 centre;
    Vec2 half;
    float angle = 0.0f;
    bool operator==(const LocalBox&) const = default;
};

// Zero degrees skips the rotation, so unturned boxes pick up no rounding.
Vec2 Turn(Vec2 v, float degrees) {
    return degrees == 0.0f ? v : math::Rotate(v, degrees);
}
Vec2 Scaled(Vec2 v, Vec3 s) {
    return {v.x * s.x, v.y * s.y};
}

// The shape's box in a frame: an ancestor's (or its own object's) position and rotation,
// without scale. Built from the local placements up the chain the way Transform composes
// them, so that it changes only when one of them does, never by rounding as the world moves.
LocalBox ComputeLocal(const BoxShape& s, const Transform& frame) {
    const Transform* chain[32];
    int n = 0;
    // Collects transforms from the shape upwards, without the frame itself. When the frame is the
    // shape's own transform the chain is empty, and just the shape's centre, its size and the
    // frame's scale matter.
    for (const Transform* t = &s.transform(); t != &frame && t && n < 32; t = t->parent())
        chain[n++] = t;
    Vec2 position;
    float rotation = 0.0f;
    Vec3 scale = frame.lossyScale();
    // Goes from the top down, because a parent's scale and rotation apply to the position of its
    // child. Under a frame scaled by 2, a child at (1, 0) with a box of size 1 gets centre (2, 0)
    // and half extents of 1.
    for (int i = n - 1; i >= 0; --i) {
        const Transform& t = *chain[i];
        position += Turn(Scaled(t.localPosition().xy(), scale), rotation);
        rotation += t.localRotation();
        scale = Vec3::Scale(scale, t.localScale());
    }
    LocalBox box;
    box.centre = position + Turn(Scaled(s.centre(), scale), rotation);
    box.angle = rotation * math::kDegToRad;
    // The absolute value keeps mirrored scales from giving negative extents, and a size of 0
    // becomes a half extent of 0.005.
    box.half = {std::max(std::fabs(s.size().x * scale.x) * 0.5f, kMinHalfExtent),
                std::max(std::fabs(s.size().y * scale.y) * 0.5f, kMinHalfExtent)};
    return box;
}

// Moves a kinematic Box2D body toward where its transform now is.
void Glide(b2Body& b, bool moved, Vec2 position, float degrees, float dt) {
    // Without this the body would drift on at the speed of its last glide.
    if (!moved) {
        b.SetLinearVelocity(b2Vec2_zero);
        b.SetAngularVelocity(0.0f);
        return;
    }
    const float angle = degrees * math::kDegToRad;
    b2Vec2 d = B(position) - b.GetPosition();
    float da = angle - b.GetAngle();
    // Written as a negation so that a NaN dt jumps too, as does a dt of 0, which would otherwise
    // be divided by below.
    if (!(dt > 0.0f) || d.Length() > kMaxGlide || std::fabs(da) > kMaxGlideAngle) {
        b.SetTransform(B(position), angle);
        b.SetLinearVelocity(b2Vec2_zero);
        b.SetAngularVelocity(0.0f);
        return;
    }
    // The speed covers the distance in exactly one step: 0.5 units with a dt of 0.02 gives 25
    // units per second.
    b.SetLinearVelocity((1.0f / dt) * d);
    b.SetAngularVelocity(da / dt);
}

}  // namespace

/// Keeps triggers out of Box2D's contacts and shapes apart whose depth ranges do not meet.
class PhysicsFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const BoxShape* sa = ShapeOf(a);
        const BoxShape* sb = ShapeOf(b);
        // Box2D keeps the answer for a contact until it is asked to filter again, so a change of
        // trigger_ or depth must be followed by Refilter, as in Retrigger and SyncShapes.
        if (!sa || !sb || sa->trigger_ || sb->trigger_)
            return false;
        return sa->proxy_.depth.Overlaps(sb->proxy_.depth);
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2_zero)),
      filter_(std::make_unique<PhysicsFilter>()) {
    // Box2D does not take ownership of the filter; filter_ has to live as long as the world uses
    // it.
    world_->SetAllowSleeping(false);
    world_->SetContactFilter(filter_.get());
    b2BodyDef ground;
    // A default body definition is static, so this body stays put as the anchor for joints that
    // freeze axes.
    ground_ = world_->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (RigidBody* b : bodies_)
        b->proxy_ = BodyProxy{};
    for (BoxShape* s : shapes_)
        s->proxy_ = ShapeProxy{};
}

// ---- Registration ------------------------------------------------------------------------

void PhysicsWorld::Add(RigidBody& rb) {
    if (rb.proxy_.world)
        return;
    BodyProxy& p = rb.proxy_;
    p.world = this;
    // Bodies and shapes share this counter, because ContactPass tells sides apart by id alone.
    p.id = nextId_++;
    p.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);

    const Transform& t = rb.transform();
    const Vec2 position = t.position().xy();
    const float rotation = t.rotation();
    b2BodyDef d;
    d.type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    d.position = B(position);
    d.angle = rotation * math::kDegToRad;
    d.linearDamping = rb.drag_;
    d.angularDamping = rb.angularDrag_;
    // A kinematic body gets its velocity from Glide in SyncBodies instead.
    if (!rb.kinematic_) {
        d.linearVelocity = B(rb.velocity_);
        d.angularVelocity = rb.angularVelocity_;
    }
    d.allowSleep = false;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    p.body = world_->CreateBody(&d);
    // Recording the starting placement as synced keeps the first SyncBodies from taking it for a
    // move.
    p.syncedPosition = position;
    p.syncedRotation = rotation;
    rb.ApplyConstraints();
    rb.ApplyMass();

    // Shapes below move onto the body.
    for (BoxShape* s : shapes_) {
        // Queueing does not settle the owner: Flush looks again, and a shape with a nearer
        // registered body stays with that one.
        if (s->proxy_.pending || !s->transform().IsChildOf(t))
            continue;
        s->proxy_.pending = true;
        pending_.push_back(s);
    }
}

void PhysicsWorld::Remove(RigidBody& rb, bool notify) {
    BodyProxy& p = rb.proxy_;
    if (p.world != this)
        return;
    std::vector<CollisionEvent> exits;
    // Pairs are found by id, and the proxy is reset further down, so the exits are collected
    // first.
    contacts_.RemoveSide(p.id, exits);

    for (BoxShape* s : shapes_) {
        if (s->proxy_.body != &rb)
            continue;
        s->proxy_.fixture = nullptr;  // goes with the Box2D body
        s->proxy_.body = nullptr;
        SetBodied(*s, false);
        // The flag guards against queueing a shape twice. At the next flush it finds another body
        // or gets a carrier.
        if (!s->proxy_.pending) {
            s->proxy_.pending = true;
            pending_.push_back(s);
        }
    }
    // Saved so that a later Add can start the new Box2D body with the same motion.
    if (!rb.kinematic_) {
        rb.velocity_ = V(p.body->GetLinearVelocity());
        rb.angularVelocity_ = p.body->GetAngularVelocity();
    }
    world_->DestroyBody(p.body);  // and its lock joint
    // The last body takes the free slot, which avoids shifting the list but does not keep its
    // order. When rb is itself the last, it is written over itself and then popped.
    RigidBody* last = bodies_.back();
    bodies_[p.index] = last;
    last->proxy_.index = p.index;
    bodies_.pop_back();
    // Reset before the callbacks run, so handlers already see the body as out of the world.
    p = BodyProxy{};

    if (!notify)
        return;
    // RemoveSide made the remaining side A, so just that side is told.
    for (const CollisionEvent& e : exits)
        PhysicsEvents::DeliverCollision(ContactPhase::Exit, e.forA, e.bodyA, e.shapeA);
}

void PhysicsWorld::Add(BoxShape& s) {
    if (s.proxy_.world)
        return;
    ShapeProxy& p = s.proxy_;
    p.world = this;
    p.id = nextId_++;
    p.index = static_cast<int>(shapes_.size());
    shapes_.push_back(&s);
    // The fixture is made at the next Flush, by which time a body added after this shape can still
    // become its owner.
    p.pending = true;
    pending_.push_back(&s);
}

void PhysicsWorld::Remove(BoxShape& s, bool notify) {
    ShapeProxy& p = s.proxy_;
    if (p.world != this)
        return;
    std::vector<TriggerEvent> triggerExits;
    std::vector<CollisionEvent> collisionExits;
    triggers_.RemoveShape(s, triggerExits);
    // A shape on a body is not a side of its own. Its contacts go with the fixture, and the next
    // Run notices if the body's pair has ended.
    if (!p.body)
        contacts_.RemoveSide(p.id, collisionExits);
    Unplace(s);
    // The queue holds plain pointers, so a removed shape must not stay in it.
    if (p.pending)
        std::erase(pending_, &s);
    BoxShape* last = shapes_.back();
    shapes_[p.index] = last;
    last->proxy_.index = p.index;
    shapes_.pop_back();
    p = ShapeProxy{};

    if (!notify)
        return;
    // An earlier handler in this loop may have removed the receiver from the world.
    for (const TriggerEvent& e : triggerExits)
        if (PhysicsEvents::InWorld(e.a))
            PhysicsEvents::DeliverTrigger(ContactPhase::Exit, *e.a, s);
    for (const CollisionEvent& e : collisionExits)
        PhysicsEvents::DeliverCollision(ContactPhase::Exit, e.forA, e.bodyA, e.shapeA);
}

// Refilter makes Box2D ask PhysicsFilter again about this fixture. A shape not yet placed needs
// nothing, as the filter reads its flag once the fixture exists.
void PhysicsWorld::Retrigger(BoxShape& s) {
    if (!s.proxy_.fixture)
        return;
    s.proxy_.fixture->Refilter();
    if (s.proxy_.body)
        s.proxy_.body->ApplyMass();
}

void PhysicsWorld::SetBodied(BoxShape& s, bool bodied) {
    ShapeProxy& p = s.proxy_;
    // A bodiedIndex of 0 or more means the shape is in the list, so repeated calls change nothing.
    if (bodied == (p.bodiedIndex >= 0))
        return;
    if (bodied) {
        p.bodiedIndex = static_cast<int>(bodiedShapes_.size());
        bodiedShapes_.push_back(&s);
        return;
    }
    BoxShape* last = bodiedShapes_.back();
    bodiedShapes_[p.bodiedIndex] = last;
    last->proxy_.bodiedIndex = p.bodiedIndex;
    bodiedShapes_.pop_back();
    // Set last: when s is the final entry, the swap above has just written its old index back.
    p.bodiedIndex = -1;
}

// ---- Placing shapes in Box2D -------------------------------------------------------------

RigidBody* PhysicsWorld::FindOwner(const BoxShape& s) const {
    // Starts at the shape's own object and climbs, so the nearest body wins; bodies not registered
    // in this world are passed over.
    for (const Transform* t = &s.transform(); t; t = t->parent())
        for (RigidBody* rb : t->gameObject().GetComponents<RigidBody>())
            if (rb->proxy_.world == this)
                return rb;
    return nullptr;
}

void PhysicsWorld::Flush() {
    while (!pending_.empty()) {
        std::vector<BoxShape*> list;
        // Taking the queue out first lets shapes be queued during placing; the outer loop then
        // runs again for them.
        list.swap(pending_);
        for (BoxShape* s : list)
            if (s->proxy_.world == this && s->proxy_.pending)
                Place(*s);
    }
}

const Transform& PhysicsWorld::FrameOf(const BoxShape& s) {
    const Transform& t = s.transform();
    // Using the parent lets siblings share one carrier, which moves as a whole when the parent
    // does.
    return s.proxy_.alone || !t.parent() ? t : *t.parent();
}

ShapeCarrier& PhysicsWorld::CarrierFor(const Transform& frame) {
    // Carriers are looked up by the frame's address. A new one starts with a count of 0, and Place
    // raises it after making the fixture.
    if (auto it = carrierIndex_.find(&frame); it != carrierIndex_.end())
        return *it->second;
    auto c = std::make_unique<ShapeCarrier>();
    c->frame = &frame;
    c->frameObject = &frame.gameObject();
    c->targetPosition = frame.position().xy();
    c->targetRotation = frame.rotation();
    b2BodyDef d;
    d.type = b2_kinematicBody;
    d.position = B(c->targetPosition);
    d.angle = c->targetRotation * math::kDegToRad;
    d.allowSleep = false;
    c->body = world_->CreateBody(&d);
    c->index = static_cast<int>(carriers_.size());
    ShapeCarrier& ref = *c;
    carrierIndex_[&frame] = &ref;
    carriers_.push_back(std::move(c));
    return ref;
}

void PhysicsWorld::Release(ShapeCarrier& c) {
    // The carrier lives until its last shape leaves. The index entry is erased before the list
    // entry, because c.frame is gone once the carrier is destroyed.
    if (--c.shapes > 0)
        return;
    world_->DestroyBody(c.body);
    carrierIndex_.erase(c.frame);
    const int index = c.index;
    std::swap(carriers_[index], carriers_.back());
    carriers_[index]->index = index;
    carriers_.pop_back();  // c is gone from here on
}

void PhysicsWorld::Place(BoxShape& s) {
    ShapeProxy& p = s.proxy_;
    RigidBody* owner = FindOwner(s);
    p.pending = false;
    p.parent = s.transform().parent();
    // Keeps the fixture, and with it the touching contacts, when owner and frame are still right.
    // The parent was recorded above, so SyncShapes will not ask again for the same change.
    if (p.fixture && owner == p.body && (owner || p.carrier->frame == &FrameOf(s)))
        return;
    Unplace(s);

    const Transform& frame = owner ? owner->transform() : FrameOf(s);
    const LocalBox box = ComputeLocal(s, frame);
    // SyncShapes measures later changes against these values, so they must match what the polygon
    // below is given.
    p.localCentre = box.centre;
    p.localHalf = box.half;
    p.localAngle = box.angle;
    p.depth = s.worldDepth();
    p.worldBox = s.worldBox();

    b2PolygonShape poly;
    poly.SetAsBox(box.half.x, box.half.y, B(box.centre), box.angle);
    b2FixtureDef fd;
    fd.shape = &poly;
    fd.density = 0.0f;  // the body's mass comes from RigidBody::ApplyMass
    fd.friction = kFriction;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    if (owner) {
        p.body = owner;
        p.fixture = owner->proxy_.body->CreateFixture(&fd);
        owner->ApplyMass();
        SetBodied(s, true);
        return;
    }
    ShapeCarrier& c = CarrierFor(frame);
    p.carrier = &c;
    p.fixture = c.body->CreateFixture(&fd);
    ++c.shapes;
}

void PhysicsWorld::Unplace(BoxShape& s) {
    ShapeProxy& p = s.proxy_;
    // The fixture goes before the carrier's count drops, since Release may destroy the Box2D body.
    if (p.carrier) {
        p.carrier->body->DestroyFixture(p.fixture);
        Release(*p.carrier);
    } else if (p.fixture && p.body) {
        p.body->proxy_.body->DestroyFixture(p.fixture);
        // Cleared before ApplyMass, so the proxy holds no destroyed fixture while the mass is
        // worked out.
        p.fixture = nullptr;
        p.body->ApplyMass();
    }
    p.carrier = nullptr;
    p.fixture = nullptr;
    p.body = nullptr;
    SetBodied(s, false);
}

// ---- The step ----------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
    Step(engine_.time().fixedDeltaTime);
}

void PhysicsWorld::Step(float dt) {
    // Pending shapes need fixtures before the syncs, which skip shapes without one.
    Flush();
    SyncBodies(dt);
    SyncShapes(dt);
    Flush();
    // Taken after the syncs, so that the velocities include glides set for this step. WriteBack
    // compares against the placement, and ContactPass uses the velocities for impacts.
    for (RigidBody* rb : bodies_) {
        const b2Body& b = *rb->proxy_.body;
        rb->proxy_.stepPosition = V(b.GetPosition());
        rb->proxy_.stepAngle = b.GetAngle();
        rb->proxy_.stepVelocity = V(b.GetLinearVelocity());
        rb->proxy_.stepAngularVelocity = b.GetAngularVelocity();
    }
    if (dt > 0.0f)
        world_->Step(dt, velocityIterations, positionIterations);
    // The order matters: WriteBack may still correct a body's placement, and the world boxes are
    // computed from the result. Events go out last, when no loop over the world's lists is running
    // that a handler could disturb.
    WriteBack();
    UpdateWorldBoxes();
    contacts_.Run(*world_, collisionEvents_);
    triggers_.Run(*world_, bodiedShapes_, triggerEvents_);
    Deliver();
}

void PhysicsWorld::SyncBodies(float dt) {
    for (RigidBody* rb : bodies_) {
        BodyProxy& p = rb->proxy_;
        b2Body& b = *p.body;
        const Transform& t = rb->transform();
        const Vec2 position = t.position().xy();
        const float rotation = t.rotation();
        // An exact comparison works because the synced values were read from the transform itself.
        const bool moved = position != p.syncedPosition || rotation != p.syncedRotation;
        p.syncedPosition = position;
        p.syncedRotation = rotation;
        if (rb->kinematic_) {
            Glide(b, moved, position, rotation, dt);
            continue;
        }
        if (moved) {
            // A dynamic body moved by code jumps to its place and keeps its velocity.
            b.SetTransform(B(position), rotation * math::kDegToRad);
            if ((rb->constraints_ & RigidBodyConstraints::FreezePosition) !=
                RigidBodyConstraints::None)
                rb->ApplyConstraints();  // hold the new place
        }
        // Speed along a frozen axis is dropped before the solver runs, so it does not enter the
        // step.
        b2Vec2 v = b.GetLinearVelocity();
        if (HasConstraints(rb->constraints_, RigidBodyConstraints::FreezePositionX))
            v.x = 0.0f;
        if (HasConstraints(rb->constraints_, RigidBodyConstraints::FreezePositionY))
            v.y = 0.0f;
        b.SetLinearVelocity(v);
        if (HasConstraints(rb->constraints_, RigidBodyConstraints::FreezeRotation))
            b.SetAngularVelocity(0.0f);
    }
}

void PhysicsWorld::SyncShapes(float dt) {
    // Re-parented shapes find their owner and frame first: a carrier whose frame is gone
    // carries nothing by the time carriers move.
    for (size_t i = 0; i < shapes_.size(); ++i) {
        BoxShape& s = *shapes_[i];
        ShapeProxy& p = s.proxy_;
        if (p.pending || !p.fixture)
            continue;
        // Place updates the recorded parent, and may leave the fixture as it is when the owner and
        // frame have not changed.
        if (s.transform().parent() != p.parent)
            Place(s);
    }
    for (const auto& c : carriers_) {
        // A carrier whose frame object is gone is skipped, because its frame pointer can no longer
        // be followed.
        if (!c->frameObject)
            continue;
        const Vec2 position = c->frame->position().xy();
        const float rotation = c->frame->rotation();
        const bool moved = position != c->targetPosition || rotation != c->targetRotation;
        c->targetPosition = position;
        c->targetRotation = rotation;
        Glide(*c->body, moved, position, rotation, dt);
    }
    for (size_t i = 0; i < shapes_.size(); ++i) {
        BoxShape& s = *shapes_[i];
        ShapeProxy& p = s.proxy_;
        if (!p.fixture)
            continue;
        const DepthRange depth = s.worldDepth();
        // The filter's answer depends on depth, so existing contacts and possible new ones have to
        // be judged again.
        if (depth != p.depth) {
            p.depth = depth;
            p.fixture->Refilter();
        }
        const Transform& frame = p.body ? p.body->transform() : *p.carrier->frame;
        const LocalBox box = ComputeLocal(s, frame);
        if (box == LocalBox{p.localCentre, p.localHalf, p.localAngle})
            continue;
        // A box that differs from its recorded one, in size as well as place, leaves a shared
        // carrier. With alone set, FrameOf returns the shape's own transform, so Place builds a
        // new fixture there; later changes then take the path below.
        if (p.carrier && &frame != &s.transform()) {
            // It moves within its frame: from now on it rides a carrier of its own.
            p.alone = true;
            Place(s);
            continue;
        }
        // Reshape in place so that touching contacts live on.
        p.localCentre = box.centre;
        p.localHalf = box.half;
        p.localAngle = box.angle;
        // The cast holds because Place gives fixtures no other shape type.
        static_cast<b2PolygonShape*>(p.fixture->GetShape())
            ->SetAsBox(box.half.x, box.half.y, B(box.centre), box.angle);
        if (p.carrier) {
            p.carrier->refresh = true;
        } else {
            p.body->proxy_.refresh = true;
            if (!s.trigger_)
                p.body->ApplyMass();
        }
    }
    // New bounds for reshaped boxes, once per Box2D body.
    auto refresh = [](b2Body& b) { b.SetTransform(b.GetPosition(), b.GetAngle()); };
    // Setting the same placement again makes Box2D recompute the bounds of the body's fixtures.
    // Clearing the flag in the same expression keeps this to one refresh however many boxes
    // changed.
    for (const auto& c : carriers_)
        if (std::exchange(c->refresh, false))
            refresh(*c->body);
    for (RigidBody* rb : bodies_)
        if (std::exchange(rb->proxy_.refresh, false))
            refresh(*rb->proxy_.body);
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* rb : bodies_) {
        // Kinematic bodies follow their transforms, so nothing flows back from them.
        if (rb->kinematic_)
            continue;
        BodyProxy& p = rb->proxy_;
        b2Body& b = *p.body;
        b2Vec2 pos = b.GetPosition();
        float angle = b.GetAngle();
        b2Vec2 v = b.GetLinearVelocity();
        // One NaN or infinity would spread into the transform, so the body returns to its last
        // synced placement and the transform is left alone.
        if (!Finite(pos) || !std::isfinite(angle) || !Finite(v) ||
            !std::isfinite(b.GetAngularVelocity())) {
            Log::Error(Format("Physics lost body '{0}'; it is put back at rest", rb->name()));
            b.SetTransform(B(p.syncedPosition), p.syncedRotation * math::kDegToRad);
            b.SetLinearVelocity(b2Vec2_zero);
            b.SetAngularVelocity(0.0f);
            continue;
        }
        // The joints hold frozen axes within the solver's give; this makes them exact.
        bool held = false;
        if (HasConstraints(rb->constraints_, RigidBodyConstraints::FreezePositionX)) {
            // With an anchor at 2 and a solver result of 2.003, the position becomes 2 and the
            // body is flagged for the SetTransform below.
            held |= pos.x != p.lockAnchor.x;
            pos.x = p.lockAnchor.x;
            v.x = 0.0f;
        }
        if (HasConstraints(rb->constraints_, RigidBodyConstraints::FreezePositionY)) {
            held |= pos.y != p.lockAnchor.y;
            pos.y = p.lockAnchor.y;
            v.y = 0.0f;
        }
        if (HasConstraints(rb->constraints_, RigidBodyConstraints::FreezeRotation)) {
            // A frozen angle is held at its value from the start of the step, which includes a
            // turn made by code.
            held |= angle != p.stepAngle;
            angle = p.stepAngle;
            b.SetAngularVelocity(0.0f);
        }
        if (held)
            b.SetTransform(pos, angle);
        b.SetLinearVelocity(v);
        // A body at rest leaves its transform untouched, so converting between radians and degrees
        // cannot make it creep.
        if (V(pos) == p.stepPosition && angle == p.stepAngle)
            continue;
        Transform& t = rb->transform();
        // The simulation is flat, so the object's z is carried over.
        t.SetPosition(Vec3(V(pos), t.position().z));
        if (angle != p.stepAngle)
            t.SetRotation(angle * math::kRadToDeg);
        // Read back rather than reused: the transform may round what it was given, and SyncBodies
        // would take the difference for a move by code.
        p.syncedPosition = t.position().xy();
        p.syncedRotation = t.rotation();
    }
}

void PhysicsWorld::UpdateWorldBoxes() {
    for (BoxShape* s : shapes_) {
        ShapeProxy& p = s->proxy_;
        if (!p.fixture)
            continue;
        const b2Transform& xf = p.fixture->GetBody()->GetTransform();
        // Built from Box2D's placement. For a body at (5, 0) turned by 90 degrees, a local centre
        // of (1, 0) lands at (5, 1), and an unturned box gets the x axis (0, 1).
        p.worldBox.centre = V(b2Mul(xf, B(p.localCentre)));
        p.worldBox.axisX = V(b2Mul(xf.q, b2Vec2(std::cos(p.localAngle), std::sin(p.localAngle))));
        p.worldBox.half = p.localHalf;
    }
}

void PhysicsWorld::Deliver() {
    // Handlers may destroy, disable or add shapes; the queues are taken first.
    std::vector<TriggerEvent> triggers;
    std::vector<CollisionEvent> collisions;
    triggers.swap(triggerEvents_);
    collisions.swap(collisionEvents_);
    // Triggers go before collisions. Events whose sides were removed by an earlier handler are
    // dropped inside PhysicsEvents.
    for (const TriggerEvent& e : triggers)
        PhysicsEvents::Deliver(e);
    for (const CollisionEvent& e : collisions)
        PhysicsEvents::Deliver(e);
    triggers.clear();
    // If a handler caused new events to be queued meanwhile, those are kept and the old buffer is
    // let go.
    if (triggerEvents_.empty())
        triggerEvents_.swap(triggers);  // keep the capacity
    collisions.clear();
    if (collisionEvents_.empty())
        collisionEvents_.swap(collisions);
}

// ---- Queries -----------------------------------------------------------------------------

std::vector<BoxShape*> PhysicsWorld::OverlapPoint(Vec2 world) const {
    std::vector<BoxShape*> out;
    for (BoxShape* s : shapes_)
        if (s->OverlapPoint(world))
            out.push_back(s);
    // Removal swaps entries around in shapes_, so sorting by id restores the order in which the
    // shapes were registered.
    std::sort(out.begin(), out.end(),
              [](const BoxShape* a, const BoxShape* b) { return a->proxy_.id < b->proxy_.id; });
    return out;
}

}  // namespace zx

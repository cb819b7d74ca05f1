/*
 * Turns the contacts Box2D holds after a step into collision events between pairs of sides. Run
 * groups touching contacts by the ids of their two sides and stamps the pairs it meets; comparing
 * stamps with what pairs_ kept from the previous run decides between enter, stay and exit. Build
 * fills an event with two mirrored views, while Exit works from what the pair remembers, as its
 * contacts may be gone. RemoveSide ends pairs early and has to run while the leaving side still
 * has its id. Events are just appended here; delivering them is the caller's job.
 */
#include "engine/physics/ContactPass.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"

namespace zx {
namespace {

// The pointer is the one PhysicsWorld::Place stored when it made the fixture.
BoxShape* ShapeOf(b2Fixture* f) {
    return reinterpret_cast<BoxShape*>(f->GetUserData().pointer);
}

// Callers pass the smaller id first, so a pair has one key whichever fixture is A: ids 3 and 7
// give 3 * 2^32 + 7 in both orders.
uint64_t Key(uint32_t low, uint32_t high) {
    return uint64_t(low) << 32 | high;
}

Vec2 ToVec(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// Velocity of a shape's point as the step began: the solver has already stopped an impact
// by the time contacts are read.
Vec2 ContactPass::ImpactVelocity(const BoxShape* s, Vec2 point) {
    if (const RigidBody* rb = s->proxy_.body) {
        const BodyProxy& p = rb->proxy_;
        // Turning adds a speed at right angles to the arm r: with an arm of (3, 0) and 2 radians
        // per second the point gains (0, 6).
        const Vec2 r = point - ToVec(p.body->GetWorldCenter());
        return p.stepVelocity + Vec2{-r.y, r.x} * p.stepAngularVelocity;
    }
    // A shape without a body rides a kinematic carrier, whose velocity the solver leaves alone, so
    // the current value still holds.
    const b2Fixture* f = s->proxy_.fixture;
    return f ? ToVec(f->GetBody()->GetLinearVelocityFromWorldPoint({point.x, point.y})) : Vec2{};
}

// Shapes on one body share the body's id, which merges their contacts into a single pair. Bodies
// and shapes draw ids from one counter, so the two kinds of side cannot clash.
ContactPass::Side ContactPass::SideOf(BoxShape& s) {
    if (RigidBody* b = s.proxy_.body)
        return {b->proxy_.id, b, nullptr};
    return {s.proxy_.id, nullptr, &s};
}

void ContactPass::Run(b2World& world, std::vector<CollisionEvent>& out) {
    // Pairs start with stamp 0 and the first run uses 1, so a fresh pair is set up below on its
    // first contact.
    ++stamp_;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled())
            continue;
        BoxShape* sa = ShapeOf(c->GetFixtureA());
        BoxShape* sb = ShapeOf(c->GetFixtureB());
        if (!sa || !sb)
            continue;
        Side a = SideOf(*sa), b = SideOf(*sb);
        if (a.id == b.id)
            continue;
        const bool aLow = a.id < b.id;
        Pair& p = pairs_[aLow ? Key(a.id, b.id) : Key(b.id, a.id)];
        // First contact of this pair in this run: the old touches go, but order and touching stay,
        // as Build and the phase choice need them.
        if (p.stamp != stamp_) {
            p.stamp = stamp_;
            p.touches.clear();
            p.low = aLow ? a : b;
            p.high = aLow ? b : a;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Starting at 0 keeps gaps from counting: separations 0.01 and -0.02 give -0.02.
        float depth = 0.0f;
        for (int i = 0; i < c->GetManifold()->pointCount; ++i)
            depth = std::min(depth, wm.separations[i]);
        p.touches.push_back({c, aLow, depth});
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.stamp == stamp_) {
            Build(p, p.touching ? ContactPhase::Stay : ContactPhase::Enter, out);
            p.touching = true;
            ++it;
        } else {
            Exit(p, out);
            it = pairs_.erase(it);
        }
    }
}

void ContactPass::Build(Pair& p, ContactPhase phase, std::vector<CollisionEvent>& out) {
    // The first contact stays first while it lasts; new ones follow, deepest first.
    auto rank = [&](const Touch& t) {
        // Old contact pointers are compared but not followed, since Box2D may have destroyed them.
        // New contacts share the rank just past the end.
        auto at = std::find(p.order.begin(), p.order.end(), t.contact);
        return at == p.order.end() ? p.order.size() : size_t(at - p.order.begin());
    };
    // With an old order of c1, c2 and touches c2, c3 (-0.02) and c4 (-0.05), the result is c2, c4,
    // c3.
    std::stable_sort(p.touches.begin(), p.touches.end(), [&](const Touch& x, const Touch& y) {
        size_t rx = rank(x), ry = rank(y);
        if (rx != ry)
            return rx < ry;
        return x.depth < y.depth;
    });

    CollisionEvent& e = out.emplace_back();
    e.phase = phase;
    e.bodyA = p.low.body;
    e.shapeA = p.low.lone;
    e.bodyB = p.high.body;
    e.shapeB = p.high.lone;
    // Cleared after the sort, which still reads the previous order.
    p.order.clear();
    for (const Touch& t : p.touches) {
        p.order.push_back(t.contact);
        b2Fixture* fa = t.contact->GetFixtureA();
        b2Fixture* fb = t.contact->GetFixtureB();
        BoxShape* lowShape = ShapeOf(t.aIsLow ? fa : fb);
        BoxShape* highShape = ShapeOf(t.aIsLow ? fb : fa);
        b2WorldManifold wm;
        t.contact->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to B; each side wants it pointing into itself.
        Vec2 intoLow = t.aIsLow ? -ToVec(wm.normal) : ToVec(wm.normal);
        for (int i = 0; i < t.contact->GetManifold()->pointCount; ++i) {
            Vec2 pt = ToVec(wm.points[i]);
            e.forA.contacts.push_back({pt, intoLow, wm.separations[i], lowShape, highShape});
            e.forB.contacts.push_back({pt, -intoLow, wm.separations[i], highShape, lowShape});
        }
        // The first touch in sorted order sets the event's shapes and relative velocity; later
        // ones just add points.
        if (e.forA.thisShape)
            continue;
        e.forA.thisShape = e.forB.otherShape = lowShape;
        e.forA.otherShape = e.forB.thisShape = highShape;
        const Vec2 at = t.contact->GetManifold()->pointCount > 0
                            ? ToVec(wm.points[0])
                            : ToVec(fa->GetBody()->GetPosition());
        const Vec2 rel = ImpactVelocity(lowShape, at) - ImpactVelocity(highShape, at);
        e.forA.relativeVelocity = rel;
        e.forB.relativeVelocity = -rel;
    }
    // Kept for Exit, which has no contact to read the shapes from.
    p.lowFirst = e.forA.thisShape;
    p.highFirst = e.forA.otherShape;
    e.forA.thisBody = e.forB.otherBody = p.low.body;
    e.forA.otherBody = e.forB.thisBody = p.high.body;
    e.forA.otherObject = p.high.body ? &p.high.body->gameObject() : &p.high.lone->gameObject();
    e.forB.otherObject = p.low.body ? &p.low.body->gameObject() : &p.low.lone->gameObject();
}

void ContactPass::Exit(Pair& p, std::vector<CollisionEvent>& out) {
    CollisionEvent& e = out.emplace_back();
    e.phase = ContactPhase::Exit;
    e.bodyA = p.low.body;
    e.shapeA = p.low.lone;
    e.bodyB = p.high.body;
    e.shapeB = p.high.lone;
    e.forA.thisShape = e.forB.otherShape = p.lowFirst.Get();
    e.forA.otherShape = e.forB.thisShape = p.highFirst.Get();
    e.forA.thisBody = e.forB.otherBody = p.low.body;
    e.forA.otherBody = e.forB.thisBody = p.high.body;
    e.forA.otherObject = p.high.body ? &p.high.body->gameObject() : &p.high.lone->gameObject();
    e.forB.otherObject = p.low.body ? &p.low.body->gameObject() : &p.low.lone->gameObject();
}

void ContactPass::RemoveSide(uint32_t sideId, std::vector<CollisionEvent>& out) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.low.id != sideId && p.high.id != sideId) {
            ++it;
            continue;
        }
        Exit(p, out);
        // Side A of the event is the one that stays.
        if (p.low.id == sideId) {
            // PhysicsWorld::Remove hands out forA alone, so the views, bodies and shapes must be
            // swapped together.
            CollisionEvent& e = out.back();
            std::swap(e.forA, e.forB);
            std::swap(e.bodyA, e.bodyB);
            std::swap(e.shapeA, e.shapeB);
        }
        it = pairs_.erase(it);
    }
}

}  // namespace zx

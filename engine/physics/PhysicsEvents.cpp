/*
 * Delivers trigger and collision events to the components of the objects on both sides. A Deliver
 * call checks that both sides are in the world, serves side A, then checks again before side B,
 * because a callback may have removed either one. DeliverTrigger and DeliverCollision gather the
 * objects of one side and pass them through ForEachReceiver, which picks the callback's receivers.
 * PhysicsWorld also calls these two directly when something leaves the world and just the
 * remaining side is to hear of it.
 */
#include "engine/physics/PhysicsEvents.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"

namespace zx {
namespace {

// Every component of the objects hears the event; inactive objects and dead components do
// not. Disabled components do, so that a contact may switch one back on.
template <class F>
void ForEachReceiver(GameObject* const* objects, int count, F&& call) {
    for (int i = 0; i < count; ++i) {
        GameObject* o = objects[i];
        if (!o || !o->IsAlive() || !o->activeInHierarchy())
            continue;
        o->ForEachComponent([&](Component& c) {
            if (o->activeInHierarchy())  // an earlier receiver may have deactivated it
                call(c);
        });
    }
}

// Keeps the order of arrival and drops nulls and repeats, so an object with several touching
// shapes hears an event once.
void AddUnique(std::vector<GameObject*>& list, GameObject* o) {
    if (o && std::find(list.begin(), list.end(), o) == list.end())
        list.push_back(o);
}

}  // namespace

// The world pointer in the proxy is reset when a shape or body is removed, so a live but
// unregistered one fails here.
bool PhysicsEvents::InWorld(const BoxShape* s) {
    return s && s->IsAlive() && s->proxy_.world;
}
bool PhysicsEvents::InWorld(const RigidBody* b) {
    return b && b->IsAlive() && b->proxy_.world;
}

void PhysicsEvents::DeliverTrigger(ContactPhase phase, BoxShape& self, BoxShape& other) {
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    // The second slot stays null when the body sits on the shape's own object; otherwise that
    // object would be called twice.
    if (RigidBody* body = self.proxy_.body; body && &body->gameObject() != objects[0])
        objects[1] = &body->gameObject();
    ForEachReceiver(objects, 2, [&](Component& c) {
        switch (phase) {
            case ContactPhase::Enter:
                c.OnTriggerEnter(other);
                break;
            case ContactPhase::Stay:
                c.OnTriggerStay(other);
                break;
            case ContactPhase::Exit:
                c.OnTriggerExit(other);
                break;
        }
    });
}

void PhysicsEvents::DeliverCollision(ContactPhase phase, const Collision& c, RigidBody* body,
                                     BoxShape* lone) {
    std::vector<GameObject*> objects;
    if (body) {
        AddUnique(objects, &body->gameObject());
        for (const ContactPoint& p : c.contacts)
            if (p.thisShape)
                AddUnique(objects, &p.thisShape->gameObject());
        // An exit has no contact points, so the shape remembered from the last first contact
        // brings in its object here.
        if (c.thisShape)
            AddUnique(objects, &c.thisShape->gameObject());
    } else if (lone) {
        AddUnique(objects, &lone->gameObject());
    }
    ForEachReceiver(objects.data(), static_cast<int>(objects.size()), [&](Component& r) {
        switch (phase) {
            case ContactPhase::Enter:
                r.OnCollisionEnter(c);
                break;
            case ContactPhase::Stay:
                r.OnCollisionStay(c);
                break;
            case ContactPhase::Exit:
                r.OnCollisionExit(c);
                break;
        }
    });
}

void PhysicsEvents::Deliver(const TriggerEvent& e) {
    if (!InWorld(e.a) || !InWorld(e.b))
        return;
    DeliverTrigger(e.phase, *e.a, *e.b);
    if (!InWorld(e.a) || !InWorld(e.b))
        return;
    DeliverTrigger(e.phase, *e.b, *e.a);
}

void PhysicsEvents::Deliver(const CollisionEvent& e) {
    // A side with a body is judged by the body alone: losing one of its shapes does not cancel the
    // event.
    auto alive = [&] {
        return (e.bodyA ? InWorld(e.bodyA) : InWorld(e.shapeA)) &&
               (e.bodyB ? InWorld(e.bodyB) : InWorld(e.shapeB));
    };
    if (!alive())
        return;
    DeliverCollision(e.phase, e.forA, e.bodyA, e.shapeA);
    if (!alive())
        return;
    DeliverCollision(e.phase, e.forB, e.bodyB, e.shapeB);
}

}  // namespace zx

#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsEvents.h"

class b2Contact;
class b2World;

namespace zx {

class BoxShape;
class RigidBody;

/// Turns Box2D's touching contacts into collision enter, stay and exit, once per pair of
/// sides. A side is a rigid body, or a shape that has none.
class ContactPass {
public:
    /// Reads the world's contacts after a step and appends the events of this step.
    void Run(b2World& world, std::vector<CollisionEvent>& out);
    /// Ends every pair with a side that leaves the world; appends their exits.
    void RemoveSide(uint32_t sideId, std::vector<CollisionEvent>& out);
    /// Number of touching pairs.
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Side {
        uint32_t id = 0;
        RigidBody* body = nullptr;
        BoxShape* lone = nullptr;
    };
    struct Touch {
        b2Contact* contact;
        bool aIsLow;  // fixture A of the contact lies on the low side
        float depth;  // smallest separation, to order new contacts
    };
    struct Pair {
        Side low, high;
        uint64_t stamp = 0;
        bool touching = false;
        std::vector<Touch> touches;         // this step
        std::vector<b2Contact*> order;      // last step's order, first contact first
        Ref<BoxShape> lowFirst, highFirst;  // shapes of the last first contact
    };

    static Side SideOf(BoxShape& s);
    static Vec2 ImpactVelocity(const BoxShape* s, Vec2 point);
    void Build(Pair& p, ContactPhase phase, std::vector<CollisionEvent>& out);
    static void Exit(Pair& p, std::vector<CollisionEvent>& out);

    std::unordered_map<uint64_t, Pair> pairs_;
    uint64_t stamp_ = 0;
};

}  // namespace zx

#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsEvents.h"

class b2World;

namespace zx {

class BoxShape;

/// The engine's own overlap pass for triggers: a pair of shapes counts when one of them is a
/// trigger, at least one sits on a rigid body (kinematic included), they are not on the same
/// body, their depth ranges overlap and their boxes share an area. Box2D's broad phase finds
/// the candidates.
class TriggerPass {
public:
    /// Finds the overlaps of the shapes that sit on bodies and appends enter, stay and exit.
    void Run(const b2World& world, const std::vector<BoxShape*>& bodiedShapes,
             std::vector<TriggerEvent>& out);
    /// Ends every pair with the shape; appends exits with the shape as b.
    void RemoveShape(const BoxShape& shape, std::vector<TriggerEvent>& out);
    /// Number of overlapping pairs.
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        BoxShape* a = nullptr;  // lower id
        BoxShape* b = nullptr;
        uint64_t stamp = 0;
    };
    friend class TriggerQuery;
    void Consider(BoxShape& self, BoxShape& other, std::vector<TriggerEvent>& out);

    std::unordered_map<uint64_t, Pair> pairs_;
    uint64_t stamp_ = 0;
};

}  // namespace zx

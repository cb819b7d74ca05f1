/*
 * Turns overlaps that involve a trigger into enter, stay and exit events. Run queries the Box2D
 * broad phase around each listed shape, and TriggerQuery hands the fixtures found to Consider,
 * which filters them and stamps the pair. Pairs left with an old stamp have ended, so Run reports
 * and erases them. World boxes must be current before Run, since both the queries and the exact
 * test use them.
 */
#include "engine/physics/TriggerPass.h"

#include <box2d/box2d.h>

#include "engine/physics/BoxShape.h"

namespace zx {

/// Broad-phase callback of one shape's query.
class TriggerQuery final : public b2QueryCallback {
public:
    TriggerQuery(TriggerPass& pass, BoxShape& self, std::vector<TriggerEvent>& out)
        : pass_(pass), self_(self), out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        auto* other = reinterpret_cast<BoxShape*>(fixture->GetUserData().pointer);
        if (other && other != &self_)
            pass_.Consider(self_, *other, out_);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }

private:
    TriggerPass& pass_;
    BoxShape& self_;
    std::vector<TriggerEvent>& out_;
};

void TriggerPass::Consider(BoxShape& self, BoxShape& other, std::vector<TriggerEvent>& out) {
    const ShapeProxy& s = self.proxy_;
    const ShapeProxy& o = other.proxy_;
    if (!self.trigger_ && !other.trigger_)
        return;
    if (o.body == s.body)
        return;  // one body, or (never here) two shapes without one
    // Two shapes on bodies meet in both queries; the one with the lower id counts the pair.
    if (o.body && o.id < s.id)
        return;
    if (!s.depth.Overlaps(o.depth))
        return;
    if (!OrientedBox::Overlap(s.worldBox, o.worldBox))
        return;
    BoxShape* a = s.id < o.id ? &self : &other;
    BoxShape* b = a == &self ? &other : &self;
    // The lower id fills the high half, so a pair has one key whichever shape finds it.
    uint64_t key = uint64_t(a->proxy_.id) << 32 | b->proxy_.id;
    auto [it, added] = pairs_.try_emplace(key);
    Pair& p = it->second;
    if (p.stamp == stamp_)
        return;
    p.stamp = stamp_;
    p.a = a;
    p.b = b;
    out.push_back({added ? ContactPhase::Enter : ContactPhase::Stay, a, b});
}

void TriggerPass::Run(const b2World& world, const std::vector<BoxShape*>& bodiedShapes,
                      std::vector<TriggerEvent>& out) {
    // Makes all known pairs stale until Consider meets them again.
    ++stamp_;
    for (BoxShape* s : bodiedShapes) {
        if (!s->proxy_.fixture)
            continue;
        // The query takes an upright box around the turned one, so it can report shapes that miss;
        // Consider tests the real boxes.
        const OrientedBox& box = s->proxy_.worldBox;
        Vec2 h = box.boundsHalf();
        b2AABB aabb;
        aabb.lowerBound.Set(box.centre.x - h.x, box.centre.y - h.y);
        aabb.upperBound.Set(box.centre.x + h.x, box.centre.y + h.y);
        TriggerQuery query(*this, *s, out);
        world.QueryAABB(&query, aabb);
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.stamp != stamp_) {
            out.push_back({ContactPhase::Exit, it->second.a, it->second.b});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void TriggerPass::RemoveShape(const BoxShape& shape, std::vector<TriggerEvent>& out) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.a != &shape && p.b != &shape) {
            ++it;
            continue;
        }
        // The remaining shape comes first here, whatever the ids.
        BoxShape* stays = p.a == &shape ? p.b : p.a;
        out.push_back({ContactPhase::Exit, stays, const_cast<BoxShape*>(&shape)});
        it = pairs_.erase(it);
    }
}

}  // namespace zx

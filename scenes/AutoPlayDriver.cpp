#include "scenes/AutoPlayDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "frame/GameManager.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "scenes/RoadTemplates.h"

namespace Zandrix {

namespace {

// Kinds of objects the player keeps away from.
constexpr const char* kObstacleTags[] = {"EnemyCar", "StartOfWall", "Wall", "RodeBlock", "Block"};
constexpr const char* kPickupTags[] = {"Coin", "Bomb"};
// World units of the car's front: only a contact there costs hit points (a car that catches up
// from behind, or one brushed beside, only unsettles it).
constexpr float kFrontDepth = 0.6f;
// World units kept free on either side of the car, and the seconds a lane change is counted to
// take per lane crossed.
constexpr float kSideMargin = 0.25f;
constexpr float kSecondsPerLane = 0.35f;
// Seconds left in the car's own lane below which it squeezes past what is beside it.
constexpr float kSqueeze = 0.4f;

// The seconds, from 0 to the horizon, in which conditions on a distance that changes at a
// steady speed hold.
struct Span {
    float from, to;
    bool Empty() const { return from >= to; }
    Span And(const Span& other) const {
        return {std::max(from, other.from), std::min(to, other.to)};
    }
    // distance + speed x t < 0
    void Below(float distance, float speed) {
        if (speed == 0.0f) {
            if (distance >= 0.0f)
                to = from;
        } else if (speed > 0.0f) {
            to = std::min(to, -distance / speed);
        } else {
            from = std::max(from, -distance / speed);
        }
    }
    // distance + speed x t > 0
    void Above(float distance, float speed) { Below(-distance, -speed); }
};

// The box's velocity relative to the car: its body's when it drives itself, else the road's.
zx::Vec2 VelocityOf(const zx::BoxShape& shape, float roadSpeed) {
    const zx::RigidBody* body = shape.attachedRigidBody();
    if (body && !body->isKinematic())
        return body->velocity();
    return {0.0f, -roadSpeed};
}

}  // namespace

void AutoPlayDriver::Look(const zx::Engine& engine, const VehicleController& car, float heldX) {
    const Road* road = GameManager::Instance().Road();
    const float roadSpeed = road ? road->GetSpeed() : 0.0f;
    const zx::Vec2 p = car.transform().position().xy();
    zx::Vec2 carHalf{0.5f, 1.0f};
    if (const zx::BoxShape* body = car.BodyCollider.Get())
        carHalf = body->worldBox().boundsHalf();
    const float laneWidth = LaneCenterX(1) - LaneCenterX(0);
    const float laneHalf = 0.5f * laneWidth;

    time_.fill(horizon);
    side_.fill(horizon);
    pickup_.fill(horizon);
    ownLane_ = 0;
    for (int lane = 1; lane < kLanes; ++lane)
        if (std::fabs(LaneCenterX(lane) - p.x) < std::fabs(LaneCenterX(ownLane_) - p.x))
            ownLane_ = lane;

    for (const char* tag : kObstacleTags)
        for (zx::GameObject* o : engine.FindAllWithTag(tag))
            for (const zx::BoxShape* shape : o->GetComponentsInChildren<zx::BoxShape>()) {
                if (shape->isTrigger())
                    continue;  // a roadblock's spawn trigger spans the road and hurts nobody
                const zx::OrientedBox box = shape->worldBox();
                const zx::Vec2 half = box.boundsHalf();
                const zx::Vec2 v = VelocityOf(*shape, roadSpeed);
                // Seconds in which it overlaps the car along the road, and the car's front.
                Span along{0.0f, horizon};
                along.Below(box.centre.y - half.y - (p.y + carHalf.y), v.y);
                along.Above(box.centre.y + half.y - (p.y - carHalf.y), v.y);
                Span front = along;
                front.Above(box.centre.y + half.y - (p.y + carHalf.y - kFrontDepth), v.y);
                if (along.Empty())
                    continue;
                const float reach = std::min(carHalf.x, laneHalf) + kSideMargin;
                for (int lane = 0; lane < kLanes; ++lane) {
                    // And across: it may be changing lanes, or sliding after a hit.
                    const float x = LaneCenterX(lane);
                    Span across{0.0f, horizon};
                    across.Below(box.centre.x - half.x - (x + reach), v.x);
                    across.Above(box.centre.x + half.x - (x - reach), v.x);
                    const Span touch = along.And(across);
                    if (!touch.Empty())
                        side_[lane] = std::min(side_[lane], touch.from);
                    const Span crash = front.And(across);
                    if (!crash.Empty())
                        time_[lane] = std::min(time_[lane], crash.from);
                }
            }

    // Pick-ups ahead, worth a detour: bombs only below the cap.
    const bool roomForABomb = car.bombs < car.Stats.bombs;
    for (const char* tag : kPickupTags) {
        if (std::string_view(tag) == "Bomb" && !roomForABomb)
            continue;
        for (zx::GameObject* o : engine.FindAllWithTag(tag)) {
            const zx::Vec3 at = o->transform().position();
            const float ahead = at.y - p.y;
            if (ahead < 0.0f || ahead > pickupReach || roadSpeed <= 0.0f)
                continue;
            for (int lane = 0; lane < kLanes; ++lane)
                if (std::fabs(LaneCenterX(lane) - at.x) < laneHalf)
                    pickup_[lane] = std::min(pickup_[lane], ahead / roadSpeed);
        }
    }
    Choose(heldX);
}

float AutoPlayDriver::laneX() const {
    return LaneCenterX(chosen_);
}

void AutoPlayDriver::Choose(float heldX) {
    int held = 0;
    for (int lane = 1; lane < kLanes; ++lane)
        if (std::fabs(LaneCenterX(lane) - heldX) < std::fabs(LaneCenterX(held) - heldX))
            held = lane;
    // Brushing past a car beside unsettles the car; running into one ahead is a heavy hit. So
    // with the car's own lane about to close, a way past what is beside it still counts.
    const bool squeeze = time_[ownLane_] < kSqueeze;
    int best = ownLane_;
    float bestScore = -1.0f;
    for (int lane = 0; lane < kLanes; ++lane) {
        // Each lane on the way must stay clear while the car crosses it.
        const int step = lane < ownLane_ ? -1 : 1;
        float path = horizon;
        bool passable = true;
        for (int l = ownLane_; l != lane; l += step) {
            const int next = l + step;
            const float crossing = kSecondsPerLane * static_cast<float>(std::abs(next - ownLane_));
            if (side_[next] <= crossing)
                passable = false;
            path = std::min(path, time_[next]);
        }
        if (!passable && !squeeze)
            continue;
        float score = squeeze ? time_[lane] : std::min(path, time_[lane]);
        if (pickup_[lane] < horizon && time_[lane] > pickup_[lane] + 0.5f)
            score += pickupBonus;
        // Staying put, then the held lane, then nearer lanes break ties.
        score -= 0.05f * static_cast<float>(std::abs(lane - ownLane_));
        score += lane == held ? 0.1f : 0.0f;
        if (score > bestScore) {
            bestScore = score;
            best = lane;
        }
    }
    chosen_ = best;
}

}  // namespace Zandrix

/*
 * Removes objects that reach a despawn collider, and lifts another kind of object clear of train
 * crossings. The collider's mode decides the filter: solid contacts pass through the tag list that
 * creation fills, while trigger entries destroy the other object whatever its tag.
 */
#include "road/EnemyDestroyerCollider.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "frame/ProcessStatics.h"
#include "road/RoadServices.h"

namespace Zandrix {

namespace {

struct DestroyedCars {
    int count = 0;
};

}  // namespace

// The reference points into process-wide storage, so a caller can change the count through it.
int& EnemyDestroyerCollider::CarsDestroyed() {
    return ProcessStatics::Get<DestroyedCars>().count;
}

void EnemyDestroyerCollider::OnCreate() {
    targetTags = {"EnemyCar", "Coin", "Bomb", "Untagged"};
}

void EnemyDestroyerCollider::OnCollisionEnter(const zx::Collision& collision) {
    zx::GameObject* other = collision.otherObject;
    // A contact without a live object is dropped before its tag is read.
    if (!other || !other->IsAlive())
        return;
    if (std::find(targetTags.begin(), targetTags.end(), other->tag) != targetTags.end())
        zx::Destroy(*other);
}

void EnemyDestroyerCollider::OnTriggerEnter(zx::BoxShape& other) {
    zx::Destroy(other.gameObject());
}

void CollisionChecker::OnTriggerStay(zx::BoxShape& other) {
    zx::RigidBody* body = other.attachedRigidBody();
    if (!body || !road::IsInTrainCrossing(body->gameObject()))
        return;
    zx::Log::Error("Inside train crossing, moving up");
    transform().Translate({0.0f, 1.0f, 0.0f});
}

}  // namespace Zandrix

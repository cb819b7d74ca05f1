#include "traffic/ChickenCoopBuilding.h"

#include "engine/render/SpriteRenderer.h"
#include "progression/BreakPropsJob.h"
#include "road/player/VehicleController.h"
#include "traffic/PlayerContact.h"

namespace Zandrix {

void ChickenCoopBuilding::OnTriggerEnter(zx::BoxShape& other) {
    zx::GameObject* car = PlayerContact::SolidCarOf(other);
    if (!car)
        return;
    if (const auto* renderer = gameObject().GetComponent<zx::SpriteRenderer>();
        renderer && !renderer->enabled())
        return;
    VehicleController* player = car->GetComponent<VehicleController>();
    if (player && !RewardGiven && !alreadyCrashed) {
        PayCoins();
        RewardGiven = true;
        if (PlayerContact::IsShielded()) {
            player->ProcessCollision(VehicleController::CollisionType::LightUnstabilizing);
        } else {
            player->ProcessCollision(VehicleController::CollisionType::LightDamaging);
            player->TakeDamage(kDamage);
        }
    }
    Break(false);
}

void ChickenCoopBuilding::Break(bool brokenByExplosion) {
    if (!alreadyCrashed)
        if (BreakPropsJob* job = JobCounting(Zandrix::PropType::ChickenCoop))
            job->IncrementBrokenPropJob(PropType, brokenByExplosion);
    alreadyCrashed = true;
}

}  // namespace Zandrix

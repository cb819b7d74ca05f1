#include "traffic/Prop.h"

#include "engine/physics/BoxShape.h"
#include "frame/Extensions.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "traffic/PlayerContact.h"

namespace Zandrix {

void Prop::Break(bool brokenByExplosion) {
    if (crashed)
        return;
    GiveReward(brokenByExplosion);
    crashed = true;
}

void Prop::GiveReward(bool /*brokenByExplosion*/) {}

void Prop::WaitAndBreakWithBomb(float seconds) {
    Extensions::WaitAndDo(*this, seconds, [this] { Break(true); });
}

void Prop::OnTriggerEnter(zx::BoxShape& other) {
    if (!other.CompareTag("Car") || !IsHard || hurtPlayer)
        return;
    VehicleController* car = PlayerContact::CarOf(other);
    if (!car || car->FrontCollider.Get() != &other || car->IsPlayingCoroutine())
        return;
    if (PlayerContact::IsShielded()) {
        car->ProcessCollision(VehicleController::CollisionType::LightUnstabilizing);
    } else {
        car->TakeDamage(kDamage);
        if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
            screen->FlashRedOverlay();
        car->ProcessCollision(VehicleController::CollisionType::LightDamaging);
    }
    hurtPlayer = true;
}

}  // namespace Zandrix

#include "traffic/AutonomousVehicle.h"

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {

void AutonomousVehicle::OnStart() {
    Vehicle::OnStart();
    FindBody();
}

void AutonomousVehicle::OnDestroyed() {
    EnemyDestroyerCollider::CarsDestroyed() += 1;
}

zx::RigidBody* AutonomousVehicle::FindBody() {
    if (!Body)
        Body = GetComponent<zx::RigidBody>();
    return Body.Get();
}

bool AutonomousVehicle::IsStopped() const {
    return std::fabs(VehicleForwardSpeed) < 0.01f;
}

float AutonomousVehicle::getDamageModifier() {
    zx::RigidBody* body = FindBody();
    Zandrix::Road* road = GameManager::Instance().Road();
    const float roadSpeed = road ? road->GetSpeed() : 0.0f;
    return (roadSpeed - VehicleForwardSpeed) * (body ? body->mass() : 1.0f);
}

void AutonomousVehicle::Bump(zx::Vec3 normal) {
    zx::RigidBody* body = FindBody();
    if (!body)
        return;
    const zx::Vec2 n{normal.x, normal.y};
    const zx::Vec2 impulse = (n * -1.0f * (body->mass() * 1.5f)) * 1.5f - n;
    body->AddForce(impulse, zx::ForceMode::Impulse);
}

void AutonomousVehicle::resetSpeedByBomb() {
    if (zx::RigidBody* body = FindBody())
        body->SetConstraints(body->constraints() & ~zx::RigidBodyConstraints::FreezeRotation);
    affectedByExplosion = true;
}

void AutonomousVehicle::RewardOnCollision() {
    if (!ProcessCollisionOnce)
        return;
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (screen && ScoreEarned > 0) {
        if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::HittingCarsIncreasesScore))
            screen->scoreUpdate(static_cast<float>(ScoreEarned));
        const VehicleController* car = VehicleController::Instance();
        if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::HittingCarsIncreasesCoins) &&
            !(car && car->isCarWrecked))
            screen->collectedCoin(ScoreEarned);
    }
    ProcessCollisionOnce = false;
}

}  // namespace Zandrix

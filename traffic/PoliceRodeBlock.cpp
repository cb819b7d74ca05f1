/*
 * Holds a police car still across the road and handles contacts in two layers: a payment tied to
 * the player's body, and a crash sound and job completion that a shared counter limits to the
 * first contact on any such car.
 */
#include "traffic/PoliceRodeBlock.h"

#include "engine/physics/Collision.h"
#include "frame/Audio.h"
#include "frame/Extensions.h"
#include "frame/GameManager.h"
#include "progression/JobManager.h"
#include "progression/StealPoliceVehicleJob.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {

void PoliceRodeBlock::OnStart() {
    AutonomousVehicle::OnStart();
    switchLane = false;
    VehicleForwardSpeed = 0.0f;
}

void PoliceRodeBlock::OnFrame() {
    AutonomousVehicle::OnFrame();
    // Zeroed again after the base frame, so no speed the base step may set survives.
    VehicleForwardSpeed = 0.0f;
}

void PoliceRodeBlock::OnCollisionEnter(const zx::Collision& collision) {
    road = GameManager::Instance().Road();
    playerVehicle = VehicleController::Instance();
    AutonomousVehicle::OnCollisionEnter(collision);
    const VehicleController* car = playerVehicle.Get();
    if (car && collision.otherShape && collision.otherShape == car->BodyCollider.Get())
        RewardOnCollision();

    // The counter is a reference to shared state, so writing 1 here silences the other roadblock
    // cars too. The payment above comes before this check and still works on later contacts.
    int& hit = CarSpawner::rodeBlockGotHit();
    if (hit != 0)
        return;
    hit = 1;
    Extensions::WaitAndDo(*this, kCrashSoundDelay, [] {
        if (Audio* audio = Audio::Instance())
            audio->crashedIntoRoadBlock();
    });
    // Reached only by the contact that claimed the counter; a later one cannot complete the job.
    JobManager* jobs = JobManager::ExistingInstance();
    if (car && car->IsPolice && jobs && jobs->AreJobsActive() &&
        jobs->IsJobType<StealPoliceVehicleJob>())
        jobs->GetActiveJob()->Complete();
}

void PoliceRodeBlock::OnDestroyed() {
    AutonomousVehicle::OnDestroyed();
}

}  // namespace Zandrix

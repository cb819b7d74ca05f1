// The player's car: the job-end drive-off.
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

void VehicleController::MoveForwardForCutscene(float timeItTakesToReachMaxSpeed) {
    if (movingForwardForCutsceneCoroutine) {
        zx::Log::Warning("Already moving vehicle due to cutscene");
        return;
    }
    if (IsSlowmoOn()) {
        StartRoutine(ExitSlowmoAndDo([this, timeItTakesToReachMaxSpeed] {
            movingForwardForCutsceneCoroutine =
                StartRoutine(ContinuouslyMoveForwardForCutscene(timeItTakesToReachMaxSpeed));
        }));
    } else {
        movingForwardForCutsceneCoroutine =
            StartRoutine(ContinuouslyMoveForwardForCutscene(timeItTakesToReachMaxSpeed));
    }
}

zx::Routine VehicleController::ContinuouslyMoveForwardForCutscene(
    float /*timeItTakesToReachMaxSpeed*/) {
    // Straight up the screen at full drive-off speed; the acceleration and the straightening
    // come with the car's extras.
    SetMovementLocks(MovementLocks::XY);
    for (;;) {
        if (zx::RigidBody* body = carRigidbody.Get())
            body->SetVelocity({0.0f, 15.0f});
        co_await zx::NextFixedStep{};
    }
}

}  // namespace Zandrix

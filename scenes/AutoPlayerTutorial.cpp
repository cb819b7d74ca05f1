// The automatic player in the tutorial: it plays each stage as a new player would.
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/Tutorial.h"
#include "road/player/VehicleController.h"
#include "scenes/AutoPlayer.h"
#include "traffic/AutonomousVehicle.h"

namespace Zandrix {
namespace {

// World units: a traffic car this close along the road and across stands beside the car.
constexpr float kBesideAlong = 2.5f;
constexpr float kBesideAcross = 3.5f;

// The x of the nearest object tagged tag that is beside the car (or, with ahead, in front of
// it), or NAN.
float NearestX(const zx::Engine& engine, const VehicleController& car, const char* tag,
               bool ahead) {
    const zx::Vec3 p = car.transform().position();
    float best = INFINITY;
    float x = NAN;
    for (const zx::GameObject* o : engine.FindAllWithTag(tag)) {
        if (const auto* vehicle = o->GetComponent<AutonomousVehicle>();
            vehicle && vehicle->isWrecked)
            continue;
        const zx::Vec3 q = o->transform().position();
        const float along = q.y - p.y;
        const bool fits =
            ahead ? along > -1.0f
                  : std::fabs(along) < kBesideAlong && std::fabs(q.x - p.x) < kBesideAcross;
        if (fits && std::fabs(along) < best) {
            best = std::fabs(along);
            x = q.x;
        }
    }
    return x;
}

}  // namespace

void AutoPlayer::PlayTutorial(VehicleController& car) {
    zx::Engine& engine = gameObject().engine();
    tutorialSeconds_ += zx::Time::unscaledDeltaTime();
    if (Preferences::IsTutorialFinished()) {
        Say(zx::Format("autoplay: tutorial finished in {0} s, crashes {1}",
                       std::lround(tutorialSeconds_ * 10.0f) / 10.0, tutorialCrashes_));
        // The same run goes on as a normal run.
        phase_ = Phase::Driving;
        runOpen_ = true;
        length_ = runSeconds_ = slowMotion_ = 0.0f;
        hits_ = 0;
        fingerClock_ = minHold;
        lifted_ = false;
        return;
    }
    const Tutorial* tutorial = GameManager::Instance().Tutorial();
    if (!tutorial || car.isCarWrecked || car.onContinueScreen) {
        LiftFinger();
        return;
    }
    driver_.Look(engine, car, laneX_);
    laneX_ = driver_.laneX();
    const float steer = driver_.FingerX(car.transform().position().x);
    switch (tutorial->Stage) {
        case TutorialStage::TriggerSlowMotion:
            LiftFinger();
            return;
        case TutorialStage::ActivateBomb:
            // Lifted, the fire button shows under the car: tap it.
            bomber_.Step(engine, car, false, true);
            LiftFinger();
            return;
        case TutorialStage::HitVehiclesSideways: {
            const float x = NearestX(engine, car, "EnemyCar", false);
            PressAt(std::isnan(x) ? steer : x);
            return;
        }
        case TutorialStage::RefillBombMagazine: {
            const float x = NearestX(engine, car, "Bomb", true);
            PressAt(std::isnan(x) ? steer : x);
            return;
        }
        default:
            PressAt(steer);
            return;
    }
}

void AutoPlayer::PressAt(float worldX) {
    const zx::Camera* camera = zx::Camera::main();
    if (!camera)
        return;
    const zx::Vec3 at = camera->WorldToScreenPoint({worldX, 0.0f, 0.0f});
    const zx::Input& input = gameObject().engine().GetSystem<zx::Input>();
    PutFinger({at.x, 0.12f * static_cast<float>(input.screenHeight())});
}

}  // namespace Zandrix

#pragma once

#include <functional>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "road/player/VehicleController.h"
#include "scenes/RoadTemplates.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/fireBtn.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"
#include "traffic/Prop.h"

namespace drivingtest {

/// The real "main" at noon with the default car and its two bombs, the run started by a touch,
/// the traffic director held and the road cleared; then a blue sedan 3 units ahead one lane to
/// the left, a green compact 10 units ahead in the rightmost lane and a bush on the verge
/// beside the car.
struct BombBlastScene {
    zx::Engine* engine = nullptr;
    std::function<void(int)> frames;
    Zandrix::VehicleController* car = nullptr;
    zx::Ref<Zandrix::AutonomousVehicle> near;
    zx::Ref<Zandrix::AutonomousVehicle> far;
    zx::Ref<Zandrix::Prop> prop;

    bool SetUp(zx::Engine& e, std::function<void(int)> runFrames) {
        engine = &e;
        frames = std::move(runFrames);
        SetUpDrivingGame(e);
        zx::Random::InitState(20261227u);
        e.LoadScene(Zandrix::kDrivingSceneName);
        frames(3);
        SetDaylight();
        car = Zandrix::VehicleController::Instance();
        if (!car || car->bombs != 2)
            return false;
        input().InjectTouchDown(1, StartAreaMiddle(e));
        frames(2);
        Zandrix::CarSpawner* director = Zandrix::CarSpawner::Instance();
        if (car->prePlay || !director)
            return false;
        director->start = false;
        director->RemoveAllCars();
        frames(1);
        const zx::Vec3 at = car->transform().position();
        const int lane = car->CarLane();
        const float laneWidth = Zandrix::LaneCenterX(1) - Zandrix::LaneCenterX(0);
        near = Vehicle("Traffic_Sedan_Blue", {Zandrix::LaneCenterX(lane - 1), at.y + 3.0f, 0.0f});
        far = Vehicle("Traffic_Compact_Green", {Zandrix::LaneCenterX(4), at.y + 10.0f, 0.0f});
        if (zx::GameObject* bush = e.Instantiate(
                "Prop Bush", {Zandrix::LaneCenterX(0) - 1.6f * laneWidth, at.y, 0.0f}, 0))
            prop = bush->GetComponent<Zandrix::Prop>();
        return near && far && prop;
    }

    zx::Input& input() { return engine->GetSystem<zx::Input>(); }

    zx::GameObject* FireButton() const {
        const auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
        return screen && screen->FireButton ? &screen->FireButton->gameObject() : nullptr;
    }

    /// Lifts the finger; true once, within half a second of real time, time has slowed to 0.15
    /// or less and the fire button shows over the car.
    bool LiftAndWaitForTheFireButton() {
        input().InjectTouchUp(1);
        for (int i = 0; i < 30; ++i) {
            frames(1);
            zx::GameObject* fire = FireButton();
            if (zx::Time::timeScale() <= 0.15f && fire && fire->activeInHierarchy())
                return true;
        }
        return false;
    }

    /// A tap on the fire button: down for one frame, up (the click) the next.
    void TapFire() {
        const zx::Rect r = FireButton()->GetComponent<zx::RectTransform>()->screenRect();
        input().InjectTouchDown(2, {r.x + 0.5f * r.width, r.y + 0.5f * r.height});
        frames(1);
        input().InjectTouchUp(2);
        frames(1);
    }

    float DistanceToNear() const {
        return (near->transform().position() - car->transform().position()).xy().Length();
    }

private:
    zx::Ref<Zandrix::AutonomousVehicle> Vehicle(const char* name, zx::Vec3 at) {
        zx::GameObject* made = engine->Instantiate(name, at, 0);
        return made ? made->GetComponent<Zandrix::AutonomousVehicle>() : nullptr;
    }
};

}  // namespace drivingtest

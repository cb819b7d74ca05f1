/*
 * Steps a small state machine, one call per frame, that taps the fire button with an injected
 * touch. Idle waits for a reason to fire, Aiming waits for the button to show, and Tapping lifts
 * the finger again and starts the pause. One clock times both the pause and the wait for the
 * button, so Step has to be called on quiet frames too for the pause to run out.
 */
#include "scenes/AutoPlayBomber.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "frame/FlagsHelper.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/fireBtn.h"
#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

namespace {

constexpr int kTapFinger = 8;

zx::GameObject* ShownFireButton() {
    const auto* screen = DrivingSceneCanvasController::Instance();
    zx::GameObject* button =
        screen && screen->FireButton ? &screen->FireButton->gameObject() : nullptr;
    return button && button->activeInHierarchy() ? button : nullptr;
}

}  // namespace

bool AutoPlayBomber::Step(zx::Engine& engine, const VehicleController& car, bool chase,
                          bool boxedIn) {
    clock_ += zx::Time::unscaledDeltaTime();
    zx::Input& input = engine.GetSystem<zx::Input>();
    switch (stage_) {
        case Stage::Idle:
            // The clock starts at 0, so the first bomb also waits out the pause. The search for
            // police comes last because it goes over the vehicles in the scene.
            if (car.bombs <= 0 || clock_ < pause ||
                !(boxedIn || (chase && PoliceWithinReach(engine, car))))
                return false;
            stage_ = Stage::Aiming;
            clock_ = 0.0f;
            return true;
        case Stage::Aiming: {
            zx::GameObject* button = ShownFireButton();
            if (!button) {
                if (clock_ > buttonWait) {
                    // The clock is not reset here, so the time spent waiting counts towards the
                    // pause: giving up at 0.52 s leaves about 0.98 s before the next try.
                    stage_ = Stage::Idle;
                    return false;
                }
                return true;
            }
            const zx::Rect r = button->GetComponent<zx::RectTransform>()->screenRect();
            input.InjectTouchDown(kTapFinger, {r.x + 0.5f * r.width, r.y + 0.5f * r.height});
            stage_ = Stage::Tapping;
            return true;
        }
        case Stage::Tapping:
            // The click comes with the finger's release.
            input.InjectTouchUp(kTapFinger);
            stage_ = Stage::Idle;
            clock_ = 0.0f;
            return true;
    }
    return false;
}

bool AutoPlayBomber::PoliceWithinReach(const zx::Engine& engine,
                                       const VehicleController& car) const {
    const zx::Vec2 p = car.transform().position().xy();
    // The distance must be strictly below reach: with 5, a car 3 across and 4 ahead is at exactly
    // 5 and does not count.
    for (const auto* vehicle : engine.FindAllOfType<AutonomousVehicle>())
        if (!vehicle->isWrecked && FlagsHelper::IsSet(vehicle->Type, VehicleType::PoliceVehicle) &&
            (vehicle->transform().position().xy() - p).Length() < reach)
            return true;
    return false;
}

}  // namespace Zandrix

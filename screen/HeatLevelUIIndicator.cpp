/*
 * Queues a heat-level banner for a shared screen slot and moves it through three positions. Show
 * takes an order number from the overseer and starts Run, which polls until the slot is free for
 * that order, then slides in, stays and slides out. isShowing goes up with the request and comes
 * down at the end of Run or in Reset, so it covers the wait as well.
 */
#include "screen/HeatLevelUIIndicator.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/UIApproachingIndicatorOverseer.h"

namespace Zandrix {
namespace {

// The sign holder of the driving screen, when there is one.
UIApproachingIndicatorOverseer* Overseer() {
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    return screen ? screen->ApproachingIndicatorOverseer.Get() : nullptr;
}

}  // namespace

void HeatLevelUIIndicator::OnStart() {
    SetPosition(InitialPosition);
}

void HeatLevelUIIndicator::Show(int value) {
    const VehicleController* car = VehicleController::Instance();
    if (car && car->isCarWrecked)
        return;
    isShowing = true;
    if (UIApproachingIndicatorOverseer* overseer = Overseer())
        requestOrder = overseer->NextRequestOrder();
    routine_ = StartRoutine(Run(value));
}

void HeatLevelUIIndicator::Reset() {
    // A stopped Run can no longer clear isShowing or finish its slide, so both are put right here.
    StopAllRoutines();
    SetPosition(InitialPosition);
    isShowing = false;
}

zx::Routine HeatLevelUIIndicator::Run(int value) {
    // With the default times and a free slot the banner takes about 0.1 + 0.2 + 0.5 + 1 + 0.5 =
    // 2.3 s.
    co_await zx::WaitSeconds{0.1f};
    for (;;) {
        // Looked up again on each round, so the wait ends if the driving screen goes away.
        UIApproachingIndicatorOverseer* overseer = Overseer();
        if (!overseer || !overseer->IsSlotTakenBefore(ApproachingIndicatorType::HeatLevelIndicator,
                                                      requestOrder))
            break;
        co_await zx::WaitSeconds{0.1f};
    }
    if (Value)
        Value->text = std::to_string(value + 1);
    co_await zx::WaitSeconds{0.2f};
    co_await Slide(InitialPosition, CenterPosition, AnimationEaserIn);
    co_await zx::WaitSeconds{AnimationStayTime};
    co_await Slide(CenterPosition, FinalPosition, AnimationEaserOut);
    isShowing = false;
}

zx::Routine HeatLevelUIIndicator::Slide(zx::Vec2 from, zx::Vec2 to,
                                        MathUtils::Easer::Equations easer) {
    const float start = zx::Time::time();
    // A duration of 0 skips the loop, so the division below never meets it.
    while (zx::Time::time() < start + AnimationDuration) {
        const double t = (zx::Time::time() - start) / AnimationDuration;
        float eased = static_cast<float>(MathUtils::Easer::DoEquation(t, easer));
        // A curve value past either end is cut, 1.1 to 1 for example, so the banner can't
        // overshoot.
        eased = eased < 0.0f ? 0.0f : (eased > 1.0f ? 1.0f : eased);
        SetPosition(zx::Vec2::Lerp(from, to, eased));
        co_await zx::NextFixedStep{};
    }
}

void HeatLevelUIIndicator::SetPosition(zx::Vec2 position) {
    if (auto* rect = gameObject().GetComponent<zx::RectTransform>())
        rect->anchoredPosition = position;
}

}  // namespace Zandrix

/*
 * Takes one sign through waiting, slide-in, stay and slide-out in a single routine started by
 * Show. Show sets isShowing and takes an order number before the routine starts; the overseer
 * reads both to decide whose turn it is. Run polls it until no earlier request is showing and
 * clears isShowing at its end, while Reset ends the sign from any stage.
 */
#include "screen/UIApproachingIndicator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/UIApproachingIndicatorOverseer.h"

namespace Zandrix {
namespace {

constexpr float kPollSeconds = 0.1f;

}  // namespace

UIApproachingIndicatorOverseer* UIApproachingIndicator::Overseer() const {
    if (const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        if (screen->ApproachingIndicatorOverseer)
            return screen->ApproachingIndicatorOverseer.Get();
    return GetComponentInParent<UIApproachingIndicatorOverseer>();
}

void UIApproachingIndicator::OnStart() {
    SetPosition(InitialPosition);
}

void UIApproachingIndicator::Show() {
    const VehicleController* car = VehicleController::Instance();
    if ((car && car->isCarWrecked) || isShowing)
        return;
    // Set at the request, not when the sign appears: a second Show then returns above, and later
    // requests already see this one ahead of them.
    isShowing = true;
    if (UIApproachingIndicatorOverseer* overseer = Overseer())
        requestOrder = overseer->NextRequestOrder();
    StartRoutine(Run());
}

void UIApproachingIndicator::Reset() {
    // The routines stop first, so no running slide can move the sign after it is put back.
    StopAllRoutines();
    SetPosition(InitialPosition);
    isShowing = false;
}

zx::Routine UIApproachingIndicator::Run() {
    // Even with a free slot the sign starts about 0.1 s after its request.
    co_await zx::WaitSeconds{kPollSeconds};
    for (;;) {
        const UIApproachingIndicatorOverseer* overseer = Overseer();
        // With requests 3 and 4 both showing, 4 waits for 3 but 3 does not wait for 4, so they
        // cannot block each other. Without an overseer the sign does not queue at all.
        if (!overseer || !overseer->IsSlotTakenBefore(Type, requestOrder))
            break;
        co_await zx::WaitSeconds{kPollSeconds};
    }
    co_await Slide(InitialPosition, CenterPosition, AnimationEaserIn, true);
    co_await zx::WaitSeconds{AnimationStayTime};
    co_await Slide(CenterPosition, FinalPosition, AnimationEaserOut, false);
    isShowing = false;
}

// The slide-in passes while the elapsed time is not past the duration, the slide-out while the
// clock is before its end.
zx::Routine UIApproachingIndicator::Slide(zx::Vec2 from, zx::Vec2 to,
                                          MathUtils::Easer::Equations easer, bool upTo) {
    const float start = zx::Time::time();
    for (;;) {
        const float elapsed = zx::Time::time() - start;
        // With a duration of 0.5 and exactly 0.5 elapsed, the slide-in makes one more pass at t =
        // 1, while the slide-out stops.
        if (upTo ? elapsed > AnimationDuration : elapsed >= AnimationDuration)
            break;
        // A duration of 0 must not be divided by; t = 1 stands for a finished slide.
        const double t = AnimationDuration > 0.0f ? elapsed / AnimationDuration : 1.0;
        const float eased =
            std::clamp(static_cast<float>(MathUtils::Easer::DoEquation(t, easer)), 0.0f, 1.0f);
        SetPosition(zx::Vec2::Lerp(from, to, eased));
        co_await zx::NextFixedStep{};
    }
}

void UIApproachingIndicator::SetPosition(zx::Vec2 position) {
    if (auto* rect = GetComponent<zx::RectTransform>())
        rect->anchoredPosition = position;
}

}  // namespace Zandrix

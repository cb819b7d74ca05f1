/*
 * Shows the time to the next canister, ticks it down and opens the fuel popup for a counter. A
 * counter first calls ShowTimeToNextCanister, which derives the span from the renewal date and the
 * service clock, and then passes that span to CanisterCountdown.
 */
#include "progression/CanisterCountdown.h"

#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "frame/StringFormattingHelper.h"
#include "progression/BuyFuelPopup.h"
#include "progression/Fuel.h"
#include "progression/Popup.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {

zx::Routine CanisterCountdown(zx::Ref<zx::Text> timeLeftText, std::chrono::duration<double> span) {
    std::chrono::duration<double> remaining = span;
    for (;;) {
        // Tested before the wait, so the final second still passes in full: a span of 2.5 shows
        // 1.5, then 0.5, and ends after the third wait.
        const bool moreThanASecond = remaining > std::chrono::seconds(1);
        co_await zx::WaitRealSeconds{1.0f};
        if (!moreThanASecond)
            co_return;
        remaining -= std::chrono::seconds(1);
        // Tested after each wait, since the text may have gone meanwhile; the countdown itself
        // goes on.
        if (timeLeftText)
            timeLeftText->text = StringFormattingHelper::GetTimerString(remaining, false, false);
    }
}

std::chrono::duration<double> ShowTimeToNextCanister(const zx::Ref<zx::Text>& timeLeftText) {
    const std::chrono::duration<double> remaining(
        Fuel::GetNextRenewal().SecondsSince(zx::Services::Current().clock().Now()));
    if (timeLeftText) {
        timeLeftText->text = StringFormattingHelper::GetTimerString(remaining, false, false);
        timeLeftText->gameObject().SetActive(true);
    }
    return remaining;
}

void OpenFuelPopupFromCounter() {
    BuyFuelPopup* popup = Popup::CreateNotEnoughFuelPopup(1, [] {
        // Looked up when the popup closes, not when it opens.
        DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
        if (screen && screen->isPrePregame)
            screen->ShowPregame();
    });
    if (popup)
        popup->Show();
}

}  // namespace Zandrix

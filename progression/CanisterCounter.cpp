/*
 * Draws the fuel count and keeps a countdown going while the tank is not full. Refresh draws from
 * the stored fuel and starts RenewalTime, which waits, floats the gain and calls Refresh again,
 * until the tank is full. Enabling the component or returning from the background enters the same
 * cycle. Increase and Decrease only show a change and leave the fuel itself alone.
 */
#include "progression/CanisterCounter.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Audio.h"
#include "frame/GameManager.h"
#include "progression/CanisterCountdown.h"
#include "progression/FloatingTextWidget.h"
#include "progression/Fuel.h"

namespace Zandrix {

void CanisterCounter::Refresh() {
    if (TimeLeftText)
        TimeLeftText->gameObject().SetActive(false);
    const int n = Fuel::Cannisters();
    // Pads single digits only: 5 gives "05", 12 stays "12".
    if (NumberOfCanisters)
        NumberOfCanisters->text = (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
    if (n >= GameManager::Instance().Settings.Tweaks.MaxFuelCanisters) {
        StopAllRoutines();
        if (TimeLeftText) {
            TimeLeftText->text = kFullText;
            TimeLeftText->gameObject().SetActive(true);
        }
        return;
    }
    // Stopped first, or two countdowns would write to the same text.
    renewalTimeCoroutine.Stop();
    renewalTimeCoroutine = StartRoutine(RenewalTime(ShowTimeToNextCanister(TimeLeftText)));
}

zx::Routine CanisterCounter::RenewalTime(std::chrono::duration<double> span) {
    co_await CanisterCountdown(TimeLeftText, span);
    // The canister filled by the clock; the counter only shows it.
    Increase(1);
    // Kept as the last step, because Refresh stops the handle of this very routine before starting
    // the next countdown.
    Refresh();
}

void CanisterCounter::Increase(int amount) {
    if (amount == 1)
        Audio::PlayFuelRefillSingle();
    Change(amount);
}

void CanisterCounter::Decrease(int amount) {
    Change(-amount);
}

void CanisterCounter::Change(int amount) {
    if (!CanisterValueChangeWidget)
        return;
    CanisterValueChangeWidget->SetColor(amount <= 0 ? DecreaseColor : IncreaseColor);
    CanisterValueChangeWidget->Change(amount);
}

void CanisterCounter::OnStart() {
    if (CanisterButton)
        CanisterButton->onClick.AddListener(*this, [] {
            Audio::PlayStandardButtonSound();
            OpenFuelPopupFromCounter();
        });
}

void CanisterCounter::OnAppPause(bool paused) {
    if (paused)
        StopAllRoutines();
    else
        Refresh();
}

}  // namespace Zandrix

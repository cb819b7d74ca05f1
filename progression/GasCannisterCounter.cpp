/*
 * Draws the fuel level as slot pictures and keeps it current through a cycle: Refresh starts a
 * countdown to the next canister, and its end calls Refresh again. The cycle rests once the tank
 * is full, and enabling the widget or returning to the app enters it anew.
 */
#include "progression/GasCannisterCounter.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/GameManager.h"
#include "progression/CanisterCountdown.h"
#include "progression/Fuel.h"

namespace Zandrix {

void GasCannisterCounter::Refresh() {
    if (TimeLeftText)
        TimeLeftText->gameObject().SetActive(false);
    const int max = GameManager::Instance().Settings.Tweaks.MaxFuelCanisters;
    if (static_cast<int>(Slots.size()) < max)
        zx::Log::Error(
            zx::Format("{0} has {1} canister slots for {2} canisters", name(), Slots.size(), max));
    const int n = Fuel::Cannisters();
    // Keeps the count within the pictures: 5 canisters on 3 slots fill 3.
    const int filled = std::clamp(n, 0, static_cast<int>(Slots.size()));
    for (int i = 0; i < static_cast<int>(Slots.size()); ++i)
        if (Slots[i])
            Slots[i]->SetSprite(i < filled ? FilledSlotSprite : EmptySlotSprite);
    if (n >= max) {
        StopAllRoutines();
        return;
    }
    // Repeated calls must not leave two countdowns writing to the same text.
    renewalTimeCoroutine.Stop();
    renewalTimeCoroutine = StartRoutine(RenewalTime(ShowTimeToNextCanister(TimeLeftText)));
}

zx::Routine GasCannisterCounter::RenewalTime(std::chrono::duration<double> span) {
    co_await CanisterCountdown(TimeLeftText, span);
    Refresh();
}

void GasCannisterCounter::OnStart() {
    if (CounterButton)
        CounterButton->onClick.AddListener(*this, [] { OpenFuelPopupFromCounter(); });
}

void GasCannisterCounter::OnAppPause(bool paused) {
    if (paused)
        StopAllRoutines();
    else
        Refresh();
}

}  // namespace Zandrix

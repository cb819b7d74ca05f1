/*
 * Works out the fuel level by comparing stored renewal dates with the clock: a canister is full
 * once its date has passed. Nothing is cached, so canisters refill by the mere passing of time and
 * each query reads the dates anew. Spending and filling change the stored dates through
 * Preferences first and then update the counter in the scene, if there is one.
 */
#include "progression/Fuel.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "frame/Audio.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/PushBehaviour.h"
#include "progression/BuyFuelPopup.h"
#include "progression/CanisterCounter.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Popup.h"

namespace Zandrix {
namespace {

zx::DateTime Now() {
    return zx::Services::Current().clock().Now();
}

CanisterCounter* SceneCounter() {
    return zx::Engine::Current().FindFirstOfType<CanisterCounter>();
}

}  // namespace

int Fuel::Cannisters() {
    // One reading of the clock serves all dates. At 12:00, dates of 11:50, 12:00 and 12:10 give 1,
    // as a date equal to now is still pending.
    const zx::DateTime now = Now();
    const std::vector<zx::DateTime> dates = Preferences::GetCannisterRenewalDates();
    return static_cast<int>(
        std::count_if(dates.begin(), dates.end(), [&](zx::DateTime d) { return d < now; }));
}

bool Fuel::HasEnoughFuel() {
    return !FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::PlayingCostsFuel) ||
           Cannisters() > 0;
}

void Fuel::CheckFuelBefore(std::function<void()> a) {
    if (HasEnoughFuel()) {
        if (a)
            a();
        return;
    }
    if (Preferences::HasCollectedFreeRefill()) {
        if (BuyFuelPopup* popup = Popup::CreateNotEnoughFuelPopup(2, std::move(a)))
            popup->Show();
        return;
    }
    // The popup only announces the refill and holds back the waiting action; the canisters are
    // filled below without waiting for it to close.
    if (FreeFuelRefillPopup* popup = Popup::CreateWonFreeFuelRefillPopup()) {
        popup->Show();
        popup->OnClose += std::move(a);
    }
    // Passing the maximum fills the whole tank. The single sound is off because the popup plays
    // its own refill sound when closed.
    Increase(GameManager::Instance().Settings.Tweaks.MaxFuelCanisters, false);
    Preferences::SetHasCollectFreeRefill(true);
}

bool Fuel::TryDeduct() {
    try {
        if (!Preferences::DecrementGasCannisters())
            return false;
        PushBehaviour::RescheduleNotifications();
        if (CanisterCounter* counter = SceneCounter()) {
            counter->Refresh();
            counter->Decrease(1);
        }
        return true;
    } catch (const std::exception& e) {
        zx::Log::Error(std::string("Spending a fuel canister failed: ") + e.what());
        return false;
    } catch (...) {
        zx::Log::Error("Spending a fuel canister failed");
        return false;
    }
}

void Fuel::Increase(int amount, bool playSingleSound) {
    Preferences::IncrementGasCannisters(amount,
                                        GameManager::Instance().Settings.Tweaks.MaxFuelCanisters);
    // Looked up after the dates are stored, so the refill also counts in scenes without a counter.
    CanisterCounter* counter = SceneCounter();
    if (!counter)
        return;
    counter->Refresh();
    counter->Increase(amount);
    if (playSingleSound && Audio::Instance())
        Audio::PlayFuelRefillSingle();
}

zx::DateTime Fuel::GetNextRenewal() {
    const zx::DateTime now = Now();
    const std::vector<zx::DateTime> dates = Preferences::GetCannisterRenewalDates();
    zx::DateTime best = zx::DateTime::MaxValue();
    // The strict comparison keeps the first of equal dates. At 12:00, dates of 11:50, 12:10 and
    // 12:30 give 12:10.
    for (auto it = dates.rbegin(); it != dates.rend(); ++it)
        if (now < *it && *it < best)
            best = *it;
    return best;
}

zx::DateTime Fuel::GetLastRenewal() {
    const std::vector<zx::DateTime> dates = Preferences::GetCannisterRenewalDates();
    const zx::DateTime latest =
        dates.empty() ? zx::DateTime::MinValue() : *std::max_element(dates.begin(), dates.end());
    const Settings& settings = GameManager::Instance().Settings;
    // With a cooldown of 10, a maximum of 5 and 3 full canisters, the cap is 10 x (5 - 3 + 1) = 30
    // minutes from now, one cooldown more than the two pending canisters need. Dates can lie
    // beyond it when the clock has been set back.
    const zx::DateTime cap =
        Now().AddMinutes(static_cast<double>(settings.CannisterRenewalCooldown) *
                         (settings.Tweaks.MaxFuelCanisters - Cannisters() + 1));
    if (cap < latest) {
        zx::Log::Error(zx::Format(
            "Furthest Renewal is {0} which seems to be further away than {1}, using that instead",
            zx::ToIsoText(latest), zx::ToIsoText(cap)));
        return cap;
    }
    return latest;
}

}  // namespace Zandrix

#include "progression/Fuel.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"

namespace Zandrix {

int Fuel::Cannisters() {
    const zx::DateTime now = zx::Services::Current().clock().Now();
    const std::vector<zx::DateTime> dates = Preferences::GetCannisterRenewalDates();
    return static_cast<int>(
        std::count_if(dates.begin(), dates.end(), [&](zx::DateTime d) { return d < now; }));
}

zx::DateTime Fuel::GetLastRenewal() {
    const std::vector<zx::DateTime> dates = Preferences::GetCannisterRenewalDates();
    const zx::DateTime latest =
        dates.empty() ? zx::DateTime::MinValue() : *std::max_element(dates.begin(), dates.end());
    const Settings& settings = GameManager::Instance().Settings;
    const zx::DateTime cap = zx::Services::Current().clock().Now().AddMinutes(
        static_cast<double>(settings.CannisterRenewalCooldown) *
        (settings.Tweaks.MaxFuelCanisters - Cannisters() + 1));
    if (cap < latest) {
        zx::Log::Error(zx::Format(
            "Furthest Renewal is {0} which seems to be further away than {1}, using that instead",
            zx::ToIsoText(latest), zx::ToIsoText(cap)));
        return cap;
    }
    return latest;
}

bool Fuel::TryDeduct() {
    // The notification schedule and the on-screen counter follow once they exist.
    return Preferences::DecrementGasCannisters();
}

}  // namespace Zandrix

#include "progression/BuyMorePowerupsPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"

namespace Zandrix {
namespace {

// Nothing when the job state cannot be read (no job manager).
std::optional<bool> ArcadeOpen() {
    const JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs)
        return std::nullopt;
    return GameManager::Instance().Settings.Tweaks.UnlockSurvivalModeThreshold <=
               static_cast<float>(jobs->JobID()) ||
           Preferences::HasUnlockedSurvivalMode();
}

}  // namespace

void BuyMorePowerupsPopup::OnStart() {
    CloseOn(CloseButton);
    if (!WinBoostsButton)
        return;
    WinBoostsButton->gameObject().SetActive(false);
    const std::optional<bool> open = ArcadeOpen();
    if (!open) {
        zx::Log::Error("Failed to check survival mode state");
        return;
    }
    if (*open && !FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::Arcade)) {
        WinBoostsButton->gameObject().SetActive(true);
        WinBoostsButton->onClick.AddListener(*this, [this] { WinBoostsButtonHandler(); });
    }
}

void BuyMorePowerupsPopup::WinBoostsButtonHandler() {
    // The pregame runs slowed: the home screen must not inherit its time scale.
    zx::Time::SetTimeScale(1.0f);
    zx::Engine::Current().LoadScene("start");
}

}  // namespace Zandrix

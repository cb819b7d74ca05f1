/*
 * Turns the stored job number into the active job and into unlocks. A briefing picks the list
 * entry, or a random job past the end, and may wait for the character's dialogue before its
 * continuation counts the attempt and shows the pregame. Moving on stores the new number before
 * anything else, because the unlock checks compare their thresholds with JobID(). The bool from
 * ProcessJobUnlockingRewards tells the caller whether to go on with its own sequence.
 */
#include <memory>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "frame/Analytics.h"
#include "frame/Cache.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/Settings.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "progression/ShowJobUnlockedPowerupPopup.h"
#include "progression/SurvivalModeUnlockedPopup.h"
#include "road/Environment.h"
#include "road/PlayableVehicleLibrary.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobFlavorUI.h"
#include "screen/Message.h"
#include "screen/PregamePowerupPanel.h"

// The story's progress: the briefing, moving on to the next job and what that unlocks.
namespace Zandrix {
namespace {

zx::AnalyticsService& Events() {
    return zx::Services::Current().analytics();
}

// Returned by value, so the loops below walk a snapshot that keeps its powerups alive even if an
// unlock changes the screen's own list. Without the driving screen the list is empty and no
// powerup unlocks.
std::vector<std::shared_ptr<Powerup>> LockedPowerups() {
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    return screen ? screen->GetLockedPowerups() : std::vector<std::shared_ptr<Powerup>>{};
}

// The unlock by the story: 10 charges, switched on, the compendium saved.
void Unlock(Powerup& powerup) {
    Events().DesignEvent("PowerupUnlocked" + powerup.Name);
    powerup.IsUnlocked = true;
    powerup.Charges = 10;
    powerup.Active = true;
    // Saved last, once the fields above hold their new values.
    if (const auto compendium = Cache::Instance().PowerupCompendium())
        compendium->SaveToFile();
}

VehicleRarity HighestUnlockedTier() {
    if (const auto& catalogue = GameManager::Instance().VehicleLibrary)
        return catalogue->HighestUnlockedTier();
    return PlayableVehicleLibrary().HighestUnlockedTier();
}

}  // namespace

void JobManager::ActivateJobsAndShowJobDetails() {
    // Past the list's end activeJob is left alone here, and ShowJobDetails, testing the same
    // condition, replaces it with a random job.
    if (IsJobIdValid(JobID()))
        activeJob = JobLibrary->Jobs[static_cast<size_t>(JobID())];
    ShowJobDetails();
}

void JobManager::ShowJobDetails() {
    Events().ErrorEvent(zx::AnalyticsSeverity::Info, "@ActivateJobsAndShowJobDetails");
    if (!IsJobIdValid(JobID()))
        activeJob = MakeRandomJob();
    const zx::Ref<JobManager> self = this;
    // May run much later, on the player's tap, so it tests the manager again and reads the outline
    // and reward at that moment.
    auto continuation = [self] {
        if (!self)
            return;
        Preferences::IncrementJobAttempts(self->JobID());
        if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
            screen->ShowPregame();
        Message::Show(self->GetJobOutline(), self->JobID() + 1, self->GetJobRewardValue(), false);
    };
    const std::string flavor = activeJob ? activeJob->FlavorText.value_or("") : std::string();
    // Read before the continuation adds this attempt, so 0 means the job was never tried and its
    // dialogue is still due.
    if (Preferences::GetJobAttempts(JobID()) > 0 || flavor.empty())
        continuation();
    else
        JobFlavorUI::ShowCharacterDialogueAndDo(flavor, continuation);

    Events().ErrorEvent(zx::AnalyticsSeverity::Info, "Going to register job started event");
    // The event name counts from 1 while the key below takes the raw index: index 4 is sent as
    // "Jobs:5".
    Events().ProgressionEvent(zx::ProgressionStatus::Start, "Jobs:" + std::to_string(JobID() + 1));
    Events().DesignEvent(Analytics::Keys::GetStartedJobKey(JobID()),
                         Preferences::GetJobAttempts(JobID()));
    if (Environment* environment = Environment::Instance())
        environment->SetTimeOfDay();
}

void JobManager::MoveOntoNextJob(std::function<void()> remainderOfSequence) {
    const int next = JobID() + 1;
    Preferences::SetJobID(next);
    Preferences::SetMoveOntoNextJobPending(false);
    // With 40 jobs, moving on from index 39 gives 40 and no active job. Powerups are still checked
    // then, but the arcade unlock is skipped because it needs an active job.
    activeJob = IsJobIdValid(next) ? JobLibrary->Jobs[static_cast<size_t>(next)] : nullptr;
    // Passed as a copy, since it's still needed here when nothing was shown.
    if (ProcessJobUnlockingRewards(remainderOfSequence) && remainderOfSequence)
        remainderOfSequence();
}

bool JobManager::ProcessJobUnlockingRewards(std::function<void()> remainderOfSequence) {
    for (const std::shared_ptr<Powerup>& powerup : LockedPowerups()) {
        // A powerup with JobToUnlock 6 is skipped at index 5 and unlocked at 6. The loop returns
        // after the first unlock, so a second one due at the same index waits for the next call.
        if (!powerup || powerup->IsUnlocked || powerup->JobToUnlock > JobID())
            continue;
        Unlock(*powerup);
        if (ShowJobUnlockedPowerupPopup* popup = Popup::CreateShowJobUnlockedPowerupPopup(powerup))
            popup->Show();
        return false;
    }
    if (!AreJobsActive())
        return true;
    if (GameManager::Instance().Settings.Tweaks.UnlockSurvivalModeThreshold <=
            static_cast<float>(JobID()) &&
        !Preferences::HasUnlockedSurvivalMode()) {
        if (SurvivalModeUnlockedPopup* popup = Popup::CreateUnlockSurvivalModePopup()) {
            // Attached before Show, so that the close can't be missed.
            popup->OnClose += std::move(remainderOfSequence);
            popup->Show();
        }
        Events().DesignEvent("SurvivalModeEarned");
        Preferences::SetSurvivalModeUnlocked();
        Preferences::SetHasPendingArcadeModeButtonUnlockAnimation(true);
        return false;
    }
    return true;
}

void JobManager::UpdatePowerupsBasedOnJob() {
    for (const std::shared_ptr<Powerup>& powerup : LockedPowerups())
        if (powerup && !powerup->IsUnlocked && powerup->JobToUnlock <= JobID())
            Unlock(*powerup);
}

bool JobManager::HasUnlockedNewRewardTier() const {
    const VehicleRarity tier = HighestUnlockedTier();
    // Relies on the rarities being declared in rising order. Only the highest tier is looked at,
    // so two tiers opened together count as one announcement.
    return tier > VehicleRarity::Common && !Preferences::HasRegisteredRewardTierUnlock(tier);
}

void JobManager::RegisterNewRewardTier() {
    // Works the tier out afresh, so it matches the announced one only if story progress hasn't
    // changed since HasUnlockedNewRewardTier was asked.
    Preferences::SetHasUnlockedNewRewardTier(HighestUnlockedTier(), true);
}

}  // namespace Zandrix

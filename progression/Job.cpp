/*
 * Takes a story job from its start to its one end. Start goes through ShowJobUIOverview, which
 * sets the state to Ongoing and starts the restriction and condition; Count then leads to
 * Complete, while Fail ends the job the other way. Both change the state only while it is Ongoing,
 * so whichever acts first decides the result. The file-local helpers send the analytics and show
 * the in-run end. The manager, screen and car are looked up when needed and checked for null.
 */
#include "progression/Job.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "frame/Analytics.h"
#include "frame/Audio.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"
#include "progression/JobUIOverview.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {
namespace {

constexpr float kEndSoundDelay = 4.0f;

// Plain ASCII ranges, because the <cctype> functions depend on the process locale. Bytes outside
// A-Z and a-z, those of UTF-8 letters included, count as neither case and pass unchanged.
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
char Upper(char c) {
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// "bombs" becomes "Bombs" and "5x" becomes "5X", while "TNT" and "30" come back as they are,
// having no lower-case letter.
std::string TitleWord(std::string_view word) {
    bool anyLower = false;
    for (char c : word)
        anyLower = anyLower || IsLower(c);
    std::string out(word);
    if (!anyLower)
        return out;
    bool first = true;
    for (char& c : out) {
        // Digits and punctuation are skipped without clearing first, so the capital goes to the
        // first real letter.
        if (!IsUpper(c) && !IsLower(c))
            continue;
        c = first ? Upper(c) : Lower(c);
        first = false;
    }
    return out;
}

// The keys take the zero-based job number, but the progression event counts from one: job 4 is
// reported as "Jobs:#5". Without a registered manager the number comes from the preferences.
void SendJobEvents(bool success) {
    JobManager* manager = JobManager::RegisteredInstance();
    const int n = manager ? manager->JobID() : Preferences::GetJobID();
    const int attempts = Preferences::GetJobAttempts(n);
    const std::string key =
        success ? Analytics::Keys::GetCompletedJobKey(n) : Analytics::Keys::GetFailedJobKey(n);
    zx::AnalyticsService& analytics = zx::Services::Current().analytics();
    analytics.ErrorEvent(zx::AnalyticsSeverity::Info, key);
    analytics.DesignEvent(key, attempts);
    if (success)
        analytics.DesignEvent(Analytics::Keys::GetProgressedJobKey(n), attempts);
    analytics.ProgressionEvent(
        success ? zx::ProgressionStatus::Complete : zx::ProgressionStatus::Fail,
        "Jobs:#" + std::to_string(n + 1));
}

// The in-run end of a job under AutoSkipJobs: the panel, the cutscene, the sound 4 s later.
void ShowInRunEnd(bool success) {
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (screen) {
        if (screen->TouchAreaIndicator)
            screen->TouchAreaIndicator->SetActive(false);
        const zx::Ref<zx::GameObject>& panel =
            success ? screen->JobSuccessPanel : screen->JobFailurePanel;
        if (panel)
            panel->SetActive(true);
    }
    // The cutscene belongs to the driving scene: no car, no cutscene.
    if (VehicleController::Instance())
        GameManager::Instance().MakeInvencibleWaitAndShowCutscene();
    if (screen)
        screen->Invoke("JobEndSound", kEndSoundDelay, [success] {
            // Looked up when the delayed call runs, not when it is set up, as the audio manager
            // may have changed in between. success is captured by value because ShowInRunEnd has
            // returned by then.
            if (Audio* audio = Audio::Instance())
                success ? audio->PlayJobSuccessSound() : audio->PlayJobFailSound();
        });
}

bool AutoSkipJobs() {
    return FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::AutoSkipJobs);
}

}  // namespace

std::string ToTitleCase(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            out += ' ';
            ++i;
            continue;
        }
        // For the last word find gives npos, which min cuts to the text's size. In "no bombs" the
        // words end at 2 and 8.
        const size_t end = std::min(text.find(' ', i), text.size());
        out += TitleWord(text.substr(i, end - i));
        i = end;
    }
    return out;
}

bool Job::IsPoliceContinuation() {
    const VehicleController* car = VehicleController::Instance();
    return car && car->IsPolice;
}

void Job::ShowProgress(int progress, int target, const std::string& description) {
    JobUIOverview::Show();
    JobUIOverview::SetCounter(std::to_string(progress) + "/" + std::to_string(target));
    JobUIOverview::SetJobTypeDescription(description);
}

// With a target of 3 the HUD shows 1/3, 2/3 and 3/3, and the third call completes the job. A
// fourth raises progress to 4 and only logs, so Complete is called from here once per climb to the
// target.
void Job::Count(int& progress, int target, const char* warning) {
    ++progress;
    if (target < progress)
        zx::Log::Warning(warning);
    else
        JobUIOverview::SetCounter(std::to_string(progress) + "/" + std::to_string(target));
    if (progress == target)
        Complete();
}

std::string Job::GetRestrictionAndConditionOutline() const {
    std::string text;
    if (Restriction)
        text += Restriction->GetOutline() + " ";
    if (Condition)
        text += Condition->GetOutline();
    return text;
}

void Job::ShowJobUIOverview() {
    const bool police = IsPoliceContinuation();
    // Returning before the reset below is what keeps a finished job finished across the change of
    // car; otherwise it would be Ongoing again and could end twice.
    if (police) {
        if (JobUIOverview* hud = JobUIOverview::Current()) {
            if (IsCompleted())
                hud->Complete();
            else if (IsFailed())
                hud->Fail();
        }
        return;
    }
    JobState = Zandrix::JobState::Ongoing;
    if (Restriction) {
        JobUIOverview::SetRestrictionDescription(ToTitleCase(GetRestrictionAndConditionOutline()));
        Restriction->Start();
    }
    // The line is the same combined text as above, so a job with only a condition gets it too;
    // with neither part the HUD line is not touched.
    if (Condition) {
        JobUIOverview::SetRestrictionDescription(ToTitleCase(GetRestrictionAndConditionOutline()));
        Condition->Start();
    }
}

void Job::Start() {
    ShowJobUIOverview();
}

// The state leaves Ongoing before the HUD, the analytics and the cutscene are called, so a second
// Complete or Fail from any of them finds the job ended. Success also clears the count of failures
// in a row.
void Job::Complete() {
    if (!IsOngoing()) {
        zx::Log::Warning("Job was already finished");
    } else {
        Preferences::SetMoveOntoNextJobPending(true);
        Preferences::SetNumberOfConsecutiveFailedJobs(0);
        JobState = Zandrix::JobState::Succeeded;
        if (JobUIOverview* hud = JobUIOverview::Current())
            hud->Complete();
        SendJobEvents(true);
        JobManager* manager = JobManager::RegisteredInstance();
        // Only the manager's active job may bring up the end panel and cutscene; another Job
        // object still records its result.
        if (manager && manager->GetActiveJob() == this && AutoSkipJobs())
            ShowInRunEnd(true);
    }
    if (JobManager* manager = JobManager::RegisteredInstance())
        manager->StopJobCoroutine();
}

// With the pause panel open the state stays Ongoing and the count of failures in a row does not
// rise.
void Job::Fail() {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (!IsOngoing() || (screen && screen->PauseGamePanelShown)) {
        zx::Log::Warning("Job was already finished");
    } else {
        Preferences::SetNumberOfConsecutiveFailedJobs(
            Preferences::GetNumberOfConsecutiveFailedJobs() + 1);
        JobState = Zandrix::JobState::Failed;
        if (JobUIOverview* hud = JobUIOverview::Current())
            hud->Fail();
        SendJobEvents(false);
        JobManager* manager = JobManager::RegisteredInstance();
        const VehicleController* car = VehicleController::Instance();
        // These tests hold back only the panel, cutscene and sound; by now the failure is already
        // stored, shown on the HUD and sent to analytics.
        if (manager && manager->GetActiveJob() == this && AutoSkipJobs() && car &&
            !car->isCarWrecked && !car->IsPlayingCoroutine())
            ShowInRunEnd(false);
    }
    if (JobManager* manager = JobManager::RegisteredInstance())
        manager->StopJobCoroutine();
}

}  // namespace Zandrix

/*
 * Drives the texts of the in-run job HUD. The static calls look the HUD up through the driving
 * screen each time and do nothing without one, so callers need no check of their own. Complete and
 * Fail switch from progress texts to an end label. OnEnabled shows the texts again but leaves
 * their colours alone, so a success or fail colour stays until Reset or another ending changes it.
 */
#include "progression/JobUIOverview.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "frame/CoroutineHelper.h"
#include "progression/JobManager.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {
namespace {

void Write(const zx::Ref<zx::Text>& text, const std::string& value) {
    if (text)
        text->text = value;
}

void SetShown(const zx::Ref<zx::Text>& text, bool shown) {
    if (text)
        text->gameObject().SetActive(shown);
}

void Colour(const zx::Ref<zx::Text>& text, zx::Color colour) {
    if (text)
        text->color = colour;
}

}  // namespace

JobUIOverview* JobUIOverview::Current() {
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    return screen ? screen->JobUIOverview.Get() : nullptr;
}

void JobUIOverview::Show() {
    if (JobUIOverview* hud = Current())
        hud->gameObject().SetActive(true);
}

void JobUIOverview::SetCounter(const std::string& text) {
    if (JobUIOverview* hud = Current())
        Write(hud->Counter, text);
}

void JobUIOverview::SetJobTypeDescription(const std::string& text) {
    if (JobUIOverview* hud = Current())
        Write(hud->JobTypeDescription, text);
}

void JobUIOverview::SetRestrictionDescription(const std::string& text) {
    if (JobUIOverview* hud = Current())
        Write(hud->RestrictionDescription, text);
}

// With no job ongoing it returns before touching anything, so a label shown by Complete or Fail
// stays up when the HUD is switched on again.
void JobUIOverview::OnEnabled() {
    const JobManager* manager = JobManager::RegisteredInstance();
    if (!manager || !manager->IsJobOngoing())
        return;
    for (const auto* text : {&Counter, &JobTypeDescription, &RestrictionDescription})
        SetShown(*text, true);
    SetShown(JobCompletedLabel, false);
    SetShown(JobFailedLabel, false);
}

void JobUIOverview::Complete() {
    JobManager* manager = JobManager::RegisteredInstance();
    if (!manager)
        return;
    // The routine runs a second later and may outlive the HUD, so it captures copies of the
    // handles instead of this; the helpers skip any that are empty by then.
    const zx::Ref<zx::Text> counter = Counter;
    const zx::Ref<zx::Text> kind = JobTypeDescription;
    const zx::Ref<zx::Text> restriction = RestrictionDescription;
    const zx::Ref<zx::Text> done = JobCompletedLabel;
    for (const auto* text : {&counter, &kind, &restriction})
        Colour(*text, SuccessColor);
    const zx::Ref<JobManager> host = manager;
    manager->StartRoutine(CoroutineHelper::WaitAndDo(
        1.0f,
        [host, counter, kind, restriction, done] {
            for (const auto* text : {&counter, &kind, &restriction})
                SetShown(*text, false);
            // JobID counts from zero and the label from one: a JobID of 4 reads "JOB 5 DONE".
            const int number = host ? host->JobID() + 1 : 0;
            Write(done, "JOB " + std::to_string(number) + " DONE");
            SetShown(done, true);
        },
        false));
}

void JobUIOverview::Fail() {
    for (const auto* text : {&Counter, &JobTypeDescription, &RestrictionDescription})
        SetShown(*text, false);
    Colour(Counter, FailColor);
    Colour(JobTypeDescription, FailColor);
    // A missing car counts as not wrecked, so the failed label still shows.
    const VehicleController* car = VehicleController::Instance();
    if (!car || !car->isCarWrecked)
        SetShown(JobFailedLabel, true);
}

void JobUIOverview::Reset() {
    for (const auto* text : {&Counter, &JobTypeDescription, &RestrictionDescription})
        Colour(*text, zx::Color::White());
    SetShown(JobCompletedLabel, false);
    SetShown(JobFailedLabel, false);
}

}  // namespace Zandrix

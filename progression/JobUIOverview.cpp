#include "progression/JobUIOverview.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progression/JobManager.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {
namespace {

void Write(const zx::Ref<zx::Text>& text, const std::string& value) {
    if (text)
        text->text = value;
}

void ShowLabel(const zx::Ref<zx::Text>& label, const std::string& value) {
    if (!label)
        return;
    label->text = value;
    label->gameObject().SetActive(true);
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

void JobUIOverview::Complete() {
    JobManager* manager = JobManager::RegisteredInstance();
    if (!manager)
        return;
    const int number = manager->JobID() + 1;
    // Hosted by the job manager, which outlives the scene; the HUD is looked up again then.
    manager->Invoke("JobUIOverview.Complete", 1.0f, [number] {
        if (JobUIOverview* hud = Current())
            ShowLabel(hud->JobCompletedLabel, "JOB " + std::to_string(number) + " DONE");
    });
}

void JobUIOverview::Fail() {
    const VehicleController* car = VehicleController::Instance();
    if (car && car->isCarWrecked)
        return;
    if (JobUIOverview* hud = Current())
        if (hud->JobFailedLabel)
            hud->JobFailedLabel->gameObject().SetActive(true);
}

}  // namespace Zandrix

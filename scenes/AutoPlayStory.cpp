/*
 * Dismisses the result panel at the end of a story run with an injected touch. Step looks up the
 * job summary afresh on each call, waits for a continue button that can be tapped, puts the finger
 * down, and lifts it on the next call. It then stays in Tapped until Reset, so Reset has to run
 * before another run's end is handled.
 */
#include "scenes/AutoPlayStory.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "progression/JobManager.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobSummary.h"
#include "screen/JobSummaryFailurePanel.h"
#include "screen/JobSummarySuccessPanel.h"
#include "screen/LegacyBustedPanel.h"

namespace Zandrix {
namespace {

constexpr int kFinger = 9;

// The continue of the open result panel once a tap can reach it, else null.
zx::Button* ShownContinue(const JobSummary& summary) {
    // The success panel is looked at first, and the failure panel only when that one is not
    // showing. A hidden or non-interactable button gives null even though its panel is open, which
    // is why Step also asks AnyPanelOpen.
    zx::Button* button = nullptr;
    if (summary.SuccessPanel && summary.SuccessPanel->activeInHierarchy()) {
        if (const auto* panel = summary.SuccessPanel->GetComponent<JobSummarySuccessPanel>())
            button = panel->ContinueToPostSummaryStripButton.Get();
    } else if (summary.FailurePanel && summary.FailurePanel->activeInHierarchy()) {
        if (const auto* panel = summary.FailurePanel->GetComponent<JobSummaryFailurePanel>())
            button = panel->ContinueToPostSummaryDiscreetButton.Get();
    }
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable() ? button
                                                                                          : nullptr;
}

bool AnyPanelOpen(const JobSummary& summary) {
    return (summary.SuccessPanel && summary.SuccessPanel->activeInHierarchy()) ||
           (summary.FailurePanel && summary.FailurePanel->activeInHierarchy());
}

}  // namespace

JobSummary* AutoPlayStory::Summary() {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    const JobManager* jobs = JobManager::ExistingInstance();
    // Without active jobs there is no summary, so Step returns false at once and neither its clock
    // nor its stage moves.
    if (!screen || !screen->LegacyBustedPanel || !jobs || !jobs->AreJobsActive())
        return nullptr;
    return screen->LegacyBustedPanel->JobSummary.Get();
}

void AutoPlayStory::Reset() {
    stage_ = Stage::Waiting;
    clock_ = 0.0f;
}

bool AutoPlayStory::Step(zx::Engine& engine) {
    const JobSummary* summary = Summary();
    if (!summary)
        return false;
    clock_ += zx::Time::unscaledDeltaTime();
    zx::Input& input = engine.GetSystem<zx::Input>();
    switch (stage_) {
        case Stage::Waiting:
            if (const zx::Button* button = ShownContinue(*summary)) {
                const zx::Rect r = button->GetComponent<zx::RectTransform>()->screenRect();
                input.InjectTouchDown(kFinger, {r.x + 0.5f * r.width, r.y + 0.5f * r.height});
                stage_ = Stage::Tapping;
                clock_ = 0.0f;
                return true;
            }
            // An open panel is waited on without a limit until its continue can be tapped. With no
            // panel open, the wait ends once the clock reaches panelWait, 6 s by default.
            return AnyPanelOpen(*summary) || clock_ < panelWait;
        case Stage::Tapping:
            input.InjectTouchUp(kFinger);
            stage_ = Stage::Tapped;
            clock_ = 0.0f;
            return true;
        // The clock restarted at the release, so a panel that stays open holds the caller for at
        // most panelWait more.
        case Stage::Tapped:
            // The panel goes once the story has moved on; an unlock popup may stay instead.
            return AnyPanelOpen(*summary) && clock_ < panelWait;
    }
    return false;
}

}  // namespace Zandrix

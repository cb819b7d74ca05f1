/*
 * Opens one of two result panels after a delay: OnCreate switches both off, and Show activates the
 * object before starting the routine that picks one.
 */
#include "screen/JobSummary.h"

#include "progression/JobManager.h"

namespace Zandrix {

void JobSummary::OnCreate() {
    if (SuccessPanel)
        SuccessPanel->SetActive(false);
    if (FailurePanel)
        FailurePanel->SetActive(false);
}

void JobSummary::Show() {
    gameObject().SetActive(true);
    StartRoutine(OpenResultPanel());
}

zx::Routine JobSummary::OpenResultPanel() {
    co_await zx::WaitSeconds{delayBetweenSequenceItems};
    // The job's outcome is read after the wait, not when Show is called; with no manager
    // registered the failure panel opens.
    const JobManager* manager = JobManager::RegisteredInstance();
    const zx::Ref<zx::GameObject>& panel =
        manager && manager->IsActiveJobCompleted() ? SuccessPanel : FailurePanel;
    if (panel)
        panel->SetActive(true);
}

}  // namespace Zandrix

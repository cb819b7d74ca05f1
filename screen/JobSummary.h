#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// The job summary of a story run's end-of-run panel: 0.25 s after Show it opens the success
/// panel when the active job was completed, else the failure panel.
class JobSummary : public zx::Component {
public:
    /// The success panel's object.
    zx::Ref<zx::GameObject> SuccessPanel;
    /// The failure panel's object.
    zx::Ref<zx::GameObject> FailurePanel;
    /// Seconds of game time before the result panel opens.
    float delayBetweenSequenceItems = 0.25f;

    /// Switches the summary on and opens its result panel after the delay.
    void Show();
    /// Both result panels start hidden.
    void OnCreate() override;

private:
    zx::Routine OpenResultPanel();
};

}  // namespace Zandrix

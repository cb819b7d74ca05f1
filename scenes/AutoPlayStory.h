#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

class JobSummary;

/// The automatic player on the end-of-run panel of a story run: once the job summary opens its
/// result panel, it taps the panel's continue as a player would (a finger down on it for one
/// frame, up the next), never a video or a paid skip, so the story moves on after a completed
/// job and the same job stays after a failed one.
class AutoPlayStory {
public:
    /// Real seconds a run's end waits for a result panel to open before it gives up on one.
    float panelWait = 6.0f;

    /// The job summary of the driving screen's end-of-run panel, or null (no panel, or not a
    /// story run).
    static JobSummary* Summary();
    /// One frame at a story run's end; true while a result panel is open or still expected.
    bool Step(zx::Engine& engine);
    /// The result panel's continue was tapped (the story may have moved on).
    bool Tapped() const { return stage_ == Stage::Tapped; }
    /// Forgets the last run's end.
    void Reset();

private:
    enum class Stage { Waiting, Tapping, Tapped };

    Stage stage_ = Stage::Waiting;
    float clock_ = 0.0f;  // real seconds in the stage
};

}  // namespace Zandrix

#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The driving scene's sources of the job-success and job-failure sounds. Plays them without
/// looking at the sound switch; the audio manager decides whether to ask.
class JobFeedbackSounds : public zx::Component {
public:
    /// Played when a job succeeds.
    zx::Ref<zx::AudioSource> JobSuccessFeedback;
    /// Played when a job fails.
    zx::Ref<zx::AudioSource> JobFailureFeedback;

    void PlayJobSuccessFeedback() {
        if (JobSuccessFeedback)
            JobSuccessFeedback->Play();
    }
    void PlayJobFailureFeedback() {
        if (JobFailureFeedback)
            JobFailureFeedback->Play();
    }
};

}  // namespace Zandrix

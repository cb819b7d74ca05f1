#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class AudioSource;
class Button;
}  // namespace zx

namespace Zandrix {

/// The click sound of a button: its own source when set, else the audio manager's big-button
/// sound. No switch is tested.
class PlaySound : public zx::Component {
public:
    /// The warning of a click with neither a source nor an audio manager.
    static constexpr const char* kNoSound = "PlaySound has no source and no audio manager";

    // Set in the editor.
    zx::Ref<zx::Button> Button;
    /// May be empty.
    zx::Ref<zx::AudioSource> AudioSource;

    void OnStart() override;

private:
    void Play();
};

}  // namespace Zandrix

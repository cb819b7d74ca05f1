#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace zx {

class AudioSystem;

/// A sound emitter on an object: plays its clip, and one-shots beside it, through the
/// engine's AudioSystem. Playback runs on real time scaled by the pitch, so a pitch of 0.1
/// plays ten times as slowly (slow motion). Disabling the source or deactivating its object
/// stops it, and so does destroying it.
class AudioSource final : public Component {
public:
    /// What Play plays. Swapping it while the clip plays stops that play (read each frame).
    std::shared_ptr<const AudioClip> clip;
    /// Loudness, 0..1 (values outside are clamped when applied).
    float volume = 1.0f;
    /// Playback speed factor, 0..3: 1 is normal, 0.1 ten times slower and lower. It also
    /// applies to the source's one-shots. Read each frame.
    float pitch = 1.0f;
    /// The clip repeats from its start when it ends (one-shots never loop).
    bool loop = false;
    /// Plays the clip each time the source is enabled, the first time included.
    bool playOnStart = false;
    /// Plays on silently (volume 0) while set.
    bool mute = false;

    /// Plays the clip from its start (restarting a play under way). Needs an enabled source
    /// on an active object; otherwise logs a warning and plays nothing. No clip: nothing.
    void Play();
    /// Ends the clip's play and every one-shot of this source.
    void Stop();
    /// Holds the clip's play (and one-shots) where it is.
    void Pause();
    /// Resumes a held play.
    void UnPause();
    /// Plays a clip once beside the source's own, at volume x volumeScale; one-shots overlap.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    /// Whether the clip plays (held by Pause: false; held by the global pause: true).
    bool isPlaying() const;
    /// Held by Pause.
    bool isPaused() const;
    /// Seconds into the clip of the current play; 0 without one.
    double time() const;
    /// Moves the current play to seconds into the clip (clamped); no play: nothing.
    void SetTime(double seconds);
    /// One-shots of this source playing now.
    int oneShotsPlaying() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    std::unique_ptr<Component> Clone() const override;

private:
    AudioSystem& system() const;
    mutable AudioSystem* system_ = nullptr;
    uint32_t voice_ = 0;  // the clip's current play, 0 for none
};

}  // namespace zx

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace zx {

/// How a voice sounds now; applied whenever a value changes.
struct VoiceParams {
    float volume = 1.0f;  ///< 0..1, after the source's mute and the one-shot scale
    float pitch = 1.0f;   ///< playback speed factor, 0..3
    bool loop = false;    ///< repeats at its end
    bool operator==(const VoiceParams&) const = default;
};

/// The start of a voice: one play of a clip from a source.
struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;  ///< never null or empty
    std::string sourceName;                 ///< name of the object carrying the source
    bool oneShot = false;                   ///< a one-shot beside the source's own clip
    double time = 0.0;                      ///< real seconds since start-up when it began
    double offset = 0.0;                    ///< seconds into the clip where it begins
    VoiceParams params;
    bool held = false;  ///< begins paused (source pause or the global pause)
};

/// Where voices go: a sound device or a recorder. The audio system owns the playback clock
/// (positions, ends); a backend only mirrors what the system decides.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// A voice begins.
    virtual void Start(uint32_t voice, const VoiceStart& start) = 0;
    /// Volume, pitch or loop of a voice changed.
    virtual void Update(uint32_t voice, const VoiceParams& params) = 0;
    /// A voice is held (paused) or released.
    virtual void SetHeld(uint32_t voice, bool held) = 0;
    /// A voice jumps to a position in seconds.
    virtual void Seek(uint32_t voice, double offset) = 0;
    /// A voice ends at a real time: finished (ran out) or stopped.
    virtual void End(uint32_t voice, double time, bool finished) = 0;
    /// Loudness of everything, 0..1.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace zx

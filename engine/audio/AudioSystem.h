#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace zx {

class AudioSource;
class RecordingAudioBackend;

/// Which output the audio system uses.
enum class AudioBackendKind {
    Undecided,  ///< nothing has needed the output yet
    Recording,  ///< the recording null backend: nothing is heard, every play is recorded
    Device,     ///< a sound device through OpenAL Soft
};

/// The engine's sound: plays the voices of every AudioSource, keeps the clips by name, the
/// global pause, the master volume and the vibration count. Reach it with
/// engine.GetSystem<zx::AudioSystem>(). It lives with the engine, so its state (the global
/// pause above all) outlasts scene changes.
///
/// The output is chosen once, when first needed (the first play, a master volume, or
/// backend()), by this rule:
///  - after UseRecordingBackend(): the recording backend;
///  - after UseDeviceBackend(): a sound device, even without a window;
///  - otherwise: a sound device when the engine runs in a window (Window::windowed), else
///    (headless) the recording backend.
/// When no device opens, the recording backend serves and one warning is logged.
///
/// The system keeps each voice's clock itself: every frame, before the frame callbacks, a
/// voice moves on by the frame's real (unscaled) time x its pitch, starting with the frame
/// after its start; a voice that reaches its clip's end finishes (or wraps when looping).
/// Nothing moves while globally paused. A device only mirrors these decisions.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Output.
    /// Chooses the recording backend; only before the output was chosen (else a warning).
    void UseRecordingBackend();
    /// Chooses a sound device (empty name: the default); only before the output was chosen.
    void UseDeviceBackend(std::string deviceName = {});
    /// The output in use, choosing it now if needed.
    AudioBackendKind backend();
    /// The recorder when the recording backend serves (choosing the output now), else null.
    RecordingAudioBackend* recording();

    // Clips.
    /// Adds a clip under its name; a second clip of the same name replaces the first, with a
    /// warning. Returns the registered clip.
    std::shared_ptr<const AudioClip> RegisterClip(AudioClip clip);
    std::shared_ptr<const AudioClip> RegisterClip(std::shared_ptr<const AudioClip> clip);
    /// The clip of a name, or null with a logged warning.
    std::shared_ptr<const AudioClip> GetClip(std::string_view name) const;
    bool HasClip(std::string_view name) const;
    /// Registered clip names, sorted.
    std::vector<std::string> clipNames() const;

    // Global output.
    /// Pauses (true) or resumes all sound; plays started meanwhile wait for the resume.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    /// Loudness of all output, 0..1 (clamped).
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    /// Voices (clips and one-shots) under way, held ones included.
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Vibration.
    /// One vibration of the device for a duration in seconds. It is counted always; it is
    /// felt through SDL's haptic device when a window is open and a haptic device exists.
    void Vibrate(float seconds = 0.4f);
    /// Vibrations asked for since the system began.
    int vibrationCount() const { return vibrationCount_; }
    /// Duration of the latest vibration asked for, in seconds.
    float lastVibration() const { return lastVibration_; }
    /// Whether a haptic device was opened.
    bool hapticAvailable() const { return haptic_ != nullptr; }

    /// Moves the voices on by this frame's real time.
    void GatherInput() override;

private:
    friend class AudioSource;

    struct Voice {
        uint32_t id = 0;
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        bool oneShot = false;
        float volumeScale = 1.0f;
        double position = 0.0;  // seconds into the clip
        uint64_t startFrame = 0;
        bool sourcePaused = false;
        bool held = false;   // as the backend was told
        VoiceParams params;  // as the backend was told
    };

    AudioBackend& Output();
    void ChooseBackend();
    VoiceParams ParamsOf(const Voice& v, const AudioSource& s) const;
    Voice* FindVoice(uint32_t id);
    const Voice* FindVoice(uint32_t id) const;
    uint32_t StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                        float volumeScale);
    void EndVoice(Voice& v, double time, bool finished);
    void StopSource(const AudioSource& source, bool includeMain, bool includeOneShots);
    void SetSourcePaused(const AudioSource& source, bool paused);
    void SyncHeld(Voice& v);
    void RemoveEnded();
    bool Windowed() const;

    Engine& engine_;
    AudioBackendKind kind_ = AudioBackendKind::Undecided;
    bool wantDevice_ = false;
    bool wantRecording_ = false;
    std::string deviceName_;
    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recorder_ = nullptr;

    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::vector<Voice> voices_;
    uint32_t nextVoice_ = 1;
    bool paused_ = false;
    float masterVolume_ = 1.0f;

    int vibrationCount_ = 0;
    float lastVibration_ = 0.0f;
    bool hapticTried_ = false;
    void* haptic_ = nullptr;  // SDL_Haptic
};

}  // namespace zx

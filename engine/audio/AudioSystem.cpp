/*
 * Keeps the list of voices, decides when each starts, moves, is held and ends, and passes those
 * decisions to one backend. AudioSource starts and stops voices through the private methods, and
 * GatherInput advances them once a frame. Ending takes two steps: EndVoice sets the id to 0 and
 * RemoveEnded erases such entries, so a loop over voices_ can end voices without disturbing
 * itself. Output creates the backend on first need, and after that the choice stays fixed.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"

namespace zx {

namespace {
constexpr float kMaxPitch = 3.0f;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() {
    // The engine is going: end what plays so a device releases its sources.
    const double now = engine_.time().unscaledTime;
    // Tests backend_ directly, because Output would create a backend just to shut it down.
    if (backend_)
        for (auto& v : voices_)
            backend_->End(v.id, now, false);
    voices_.clear();
    backend_.reset();
    if (haptic_) {
        SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

// Output.

void AudioSystem::UseRecordingBackend() {
    if (kind_ != AudioBackendKind::Undecided) {
        Log::Warning("The audio output was already chosen; UseRecordingBackend comes too late");
        return;
    }
    // Each of the two requests clears the other's flag, so the last one made before the choice
    // counts.
    wantRecording_ = true;
    wantDevice_ = false;
}

void AudioSystem::UseDeviceBackend(std::string deviceName) {
    if (kind_ != AudioBackendKind::Undecided) {
        Log::Warning("The audio output was already chosen; UseDeviceBackend comes too late");
        return;
    }
    wantDevice_ = true;
    wantRecording_ = false;
    deviceName_ = std::move(deviceName);
}

AudioBackendKind AudioSystem::backend() {
    Output();
    return kind_;
}

RecordingAudioBackend* AudioSystem::recording() {
    Output();
    return recorder_;
}

bool AudioSystem::Windowed() const {
    const Window* w = engine_.FindSystem<Window>();
    return w && w->windowed();
}

void AudioSystem::ChooseBackend() {
    const bool tryDevice = !wantRecording_ && (wantDevice_ || Windowed());
    if (tryDevice) {
        if (auto device = OpenAlBackend::Open(deviceName_)) {
            Log::Info("Sound plays on " + device->deviceName());
            backend_ = std::move(device);
            kind_ = AudioBackendKind::Device;
        } else {
            Log::Warning("No audio device could be opened; sounds are recorded, not played");
        }
    }
    // Also reached when no device opened, so backend_ is set whenever this method returns.
    if (!backend_) {
        auto recorder = std::make_unique<RecordingAudioBackend>();
        recorder_ = recorder.get();
        backend_ = std::move(recorder);
        kind_ = AudioBackendKind::Recording;
    }
    // A volume set before the output existed is already in masterVolume_ and reaches the new
    // backend here.
    backend_->SetMasterVolume(masterVolume_);
}

AudioBackend& AudioSystem::Output() {
    if (!backend_)
        ChooseBackend();
    return *backend_;
}

// Clips.

std::shared_ptr<const AudioClip> AudioSystem::RegisterClip(AudioClip clip) {
    return RegisterClip(std::make_shared<const AudioClip>(std::move(clip)));
}

std::shared_ptr<const AudioClip> AudioSystem::RegisterClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip)
        return nullptr;
    auto [it, added] = clips_.try_emplace(clip->name, clip);
    if (!added) {
        Log::Warning(Format("Audio clip {0} registered twice; the newer one is kept", clip->name));
        // try_emplace left the older clip in place, so it is replaced here. Voices playing the
        // older clip keep their own pointer to it.
        it->second = clip;
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::GetClip(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end())
        return it->second;
    Log::Warning(Format("No audio clip named {0}", name));
    return nullptr;
}

bool AudioSystem::HasClip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

std::vector<std::string> AudioSystem::clipNames() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    return out;
}

// Global output.

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused)
        return;
    paused_ = paused;
    // On resume, voices held by their source's own pause stay held, since SyncHeld weighs both
    // pauses.
    for (auto& v : voices_)
        SyncHeld(v);
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = math::Clamp01(volume);
    Output().SetMasterVolume(masterVolume_);
}

// Vibration.

void AudioSystem::Vibrate(float seconds) {
    ++vibrationCount_;
    lastVibration_ = seconds;
    // The device is tried once, at the first call made with a window. Calls without a window leave
    // the try open for later.
    if (!hapticTried_ && Windowed()) {
        hapticTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
            SDL_Haptic* h = SDL_NumHaptics() > 0 ? SDL_HapticOpen(0) : nullptr;
            if (h && SDL_HapticRumbleInit(h) == 0) {
                haptic_ = h;
            } else {
                // A failed try undoes what it opened. So a set haptic_ means the subsystem is
                // running too, which the destructor relies on when it closes both.
                if (h)
                    SDL_HapticClose(h);
                SDL_QuitSubSystem(SDL_INIT_HAPTIC);
            }
        }
    }
    if (haptic_) {
        // A negative duration becomes 0, since converting a negative float to an unsigned number
        // is undefined; 0.5 seconds give 500.
        const auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
        SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.75f, ms);
    }
}

// Voices.

AudioSystem::Voice* AudioSystem::FindVoice(uint32_t id) {
    // 0 stands for no voice and also marks ended entries, so a search for it would find an ended
    // one. The pointer returned for other ids goes stale once StartVoice or RemoveEnded changes
    // the list.
    if (id == 0)
        return nullptr;
    for (auto& v : voices_)
        if (v.id == id)
            return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(uint32_t id) const {
    return const_cast<AudioSystem*>(this)->FindVoice(id);
}

VoiceParams AudioSystem::ParamsOf(const Voice& v, const AudioSource& s) const {
    VoiceParams p;
    // Each factor is clamped before they are multiplied: a volume of 2 with a scale of 0.5 gives
    // 0.5, not 1.
    p.volume = s.mute ? 0.0f : math::Clamp01(s.volume) * math::Clamp01(v.volumeScale);
    // A NaN differs even from itself, so it would look like a change in every frame and would
    // spoil the voice's position.
    p.pitch = std::isnan(s.pitch) ? 1.0f : math::Clamp(s.pitch, 0.0f, kMaxPitch);
    p.loop = !v.oneShot && s.loop;
    return p;
}

uint32_t AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                                 bool oneShot, float volumeScale) {
    AudioBackend& out = Output();
    Voice v;
    v.id = nextVoice_++;
    // When the counter wraps round, 0 is passed over because it means no voice.
    if (nextVoice_ == 0)
        nextVoice_ = 1;
    v.source = Ref<AudioSource>(&source);
    v.clip = std::move(clip);
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    // GatherInput leaves the voice alone until a later frame, so time from before the start does
    // not count as played.
    v.startFrame = engine_.time().frameCount;
    v.params = ParamsOf(v, source);
    v.held = paused_;
    VoiceStart start;
    start.clip = v.clip;
    start.sourceName = source.name();
    start.oneShot = oneShot;
    start.time = engine_.time().unscaledTime;
    start.params = v.params;
    start.held = v.held;
    voices_.push_back(v);
    out.Start(v.id, start);
    return v.id;
}

void AudioSystem::EndVoice(Voice& v, double time, bool finished) {
    if (v.id == 0)
        return;
    Output().End(v.id, time, finished);
    // The backend must hear of the end first, as it knows the voice by this id.
    v.id = 0;  // removed by RemoveEnded
}

void AudioSystem::RemoveEnded() {
    std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
}

void AudioSystem::StopSource(const AudioSource& source, bool includeMain, bool includeOneShots) {
    const double now = engine_.time().unscaledTime;
    for (auto& v : voices_) {
        if (v.source.Get() != &source)
            continue;
        if ((v.oneShot && includeOneShots) || (!v.oneShot && includeMain))
            EndVoice(v, now, false);
    }
    RemoveEnded();
}

void AudioSystem::SetSourcePaused(const AudioSource& source, bool paused) {
    for (auto& v : voices_) {
        if (v.source.Get() != &source)
            continue;
        v.sourcePaused = paused;
        SyncHeld(v);
    }
}

// A voice is held while either pause applies, and the backend is told just of changes. With both
// pauses on, lifting one sends nothing; lifting the second releases the voice.
void AudioSystem::SyncHeld(Voice& v) {
    const bool held = paused_ || v.sourcePaused;
    if (held == v.held)
        return;
    v.held = held;
    Output().SetHeld(v.id, held);
}

void AudioSystem::GatherInput() {
    if (voices_.empty())
        return;
    const TimeState& t = engine_.time();
    const double now = t.unscaledTime;
    const double dt = t.unscaledDeltaTime;
    for (auto& v : voices_) {
        AudioSource* s = v.source.Get();
        // Swapping the source's clip ends its main voice, while one-shots carry on with the clip
        // they were given.
        if (!s || (!v.oneShot && s->clip != v.clip)) {
            EndVoice(v, now, false);
            continue;
        }
        // Compared before the held check, so a paused voice still passes on changes of volume,
        // pitch or loop.
        const VoiceParams p = ParamsOf(v, *s);
        if (!(p == v.params)) {
            v.params = p;
            Output().Update(v.id, p);
        }
        if (v.held || v.startFrame >= t.frameCount)
            continue;
        const double length = v.clip->length();
        // A frame of 0.02 seconds at pitch 0.5 moves the voice 0.01 seconds into its clip.
        const double next = v.position + dt * p.pitch;
        if (next < length) {
            v.position = next;
        } else if (p.loop) {
            // The remainder keeps the overshoot and covers several rounds in one frame: 2.3 in a
            // 1-second clip becomes 0.3.
            v.position = std::fmod(next, length);
        } else {
            // The end falls inside this frame: between its start (now - dt) and now.
            const double end = now - dt + (length - v.position) / p.pitch;
            // With now 10, dt 0.1, pitch 2 and 0.1 seconds of clip left, the end is 9.9 + 0.05 =
            // 9.95. The minimum keeps rounding from putting it after now.
            EndVoice(v, std::min(end, now), true);
        }
    }
    // Erased after the loop, because erasing inside it would invalidate the iteration.
    RemoveEnded();
}

}  // namespace zx

/*
 * Mirrors the system's voices on an OpenAL device. Each voice that starts gets a source, stored
 * under its id in sources_, and clips get buffers that later plays share. A voice whose buffer or
 * source could not be made has no entry, so later calls for it do nothing. The calls that reach a
 * voice or the listener first run Use, as OpenAL acts on whichever context is current.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/core/Log.h"

namespace zx {

namespace {
ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context belongs to the device, so it goes first; on failure nothing stays open.
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlBackend>(
        new OpenAlBackend(device, context, name ? name : "OpenAL device"));
}

OpenAlBackend::OpenAlBackend(void* device, void* context, std::string name)
    : device_(device), context_(context), deviceName_(std::move(name)) {}

// Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
// The context is then released and destroyed before its device closes.
OpenAlBackend::~OpenAlBackend() {
    Use();
    for (auto& [voice, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [key, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
}

unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Buffers are found by the clip's address, not its name, so two clips of the same name do not
    // share one.
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end())
        return it->second.id;
    ALuint id = 0;
    alGenBuffers(1, &id);
    // The size counts whole frames: 5 stereo samples make 2 frames, or 8 bytes, and the odd sample
    // is left out.
    alBufferData(id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip->samples.data(),
                 static_cast<ALsizei>(clip->frameCount() * clip->channels * sizeof(int16_t)),
                 clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Could not load the sound " + clip->name + " into the device");
        // Nothing is stored for a failed clip, so its next play tries again; Start takes the 0 as
        // a sign to give up.
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = Buffer{id, clip};
    return id;
}

void OpenAlBackend::Use() {
    if (alcGetCurrentContext() != Ctx(context_))
        alcMakeContextCurrent(Ctx(context_));
}

void OpenAlBackend::Start(uint32_t voice, const VoiceStart& start) {
    Use();
    const ALuint buffer = BufferFor(start.clip);
    if (!buffer)
        return;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("The sound device has no free voice for " + start.clip->name);
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // a plane game: no positional sound
    // Must come before Update, which looks the source up by voice.
    sources_[voice] = source;
    Update(voice, start.params);
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(start.offset));
    // A source that has not played yet stays silent when paused, and SetHeld later sets it going.
    if (start.held)
        alSourcePause(source);
    else
        alSourcePlay(source);
}

void OpenAlBackend::Update(uint32_t voice, const VoiceParams& params) {
    Use();
    auto it = sources_.find(voice);
    if (it == sources_.end())
        return;
    alSourcef(it->second, AL_GAIN, params.volume);
    // OpenAL needs a positive pitch; a stopped clock is held by the system, not here.
    alSourcef(it->second, AL_PITCH, params.pitch > 0.001f ? params.pitch : 0.001f);
    alSourcei(it->second, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetHeld(uint32_t voice, bool held) {
    Use();
    auto it = sources_.find(voice);
    if (it == sources_.end())
        return;
    // Playing a paused source resumes it, but playing a running one restarts it, so this relies on
    // SyncHeld reporting just real changes.
    if (held)
        alSourcePause(it->second);
    else
        alSourcePlay(it->second);
}

void OpenAlBackend::Seek(uint32_t voice, double offset) {
    Use();
    auto it = sources_.find(voice);
    if (it != sources_.end())
        alSourcef(it->second, AL_SEC_OFFSET, static_cast<float>(offset));
}

// Finished and stopped voices are treated alike: the source is freed either way, while the buffer
// stays for later plays.
void OpenAlBackend::End(uint32_t voice, double /*time*/, bool /*finished*/) {
    Use();
    auto it = sources_.find(voice);
    if (it == sources_.end())
        return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenAlBackend::SetMasterVolume(float volume) {
    Use();
    // The listener's gain scales all sources of the context, so no voice needs its own update.
    alListenerf(AL_GAIN, volume);
}

}  // namespace zx

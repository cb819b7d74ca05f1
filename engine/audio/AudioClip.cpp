/*
 * Reads a WAV through SDL and converts it to 16-bit samples at the file's own rate, in one or two
 * channels.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace zx {

std::shared_ptr<AudioClip> LoadWavClip(const std::string& path, std::string name) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) {
        Log::Error("Could not read the sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // Mono stays mono and anything wider becomes stereo, so a six-channel file is mixed down to
    // two.
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), spec.freq) < 0) {
        Log::Error("Could not convert the sound " + path + ": " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size: len_mult times
    // the input.
    std::vector<Uint8> work(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Could not convert the sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // len_cvt holds the size after a conversion; without one the bytes are unchanged. 4000 bytes
    // give 2000 samples.
    const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = spec.freq;
    clip->channels = channels;
    clip->samples.resize(outBytes / sizeof(int16_t));
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(int16_t));
    return clip;
}

}  // namespace zx

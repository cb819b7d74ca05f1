#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Zandrix::Art {

/// Sample rate of every generated sound, in frames per second.
inline constexpr int kSampleRate = 22050;

/// Oscillator shapes.
enum class Wave { Sine, Square, Triangle, Saw };

/// One pitched note: a waveform whose frequency glides from `freq` to `freqEnd`
/// (exponentially), shaped by an attack ramp, an exponential decay and a release ramp.
struct Tone {
    Wave wave = Wave::Sine;
    float freq = 440.0f;        ///< at the start, in hertz
    float freqEnd = 0.0f;       ///< at the end; 0 keeps `freq`
    float volume = 0.5f;        ///< peak amplitude, 0..1
    float attack = 0.005f;      ///< seconds to full volume
    float release = 0.02f;      ///< seconds of fade at the end
    float decay = 0.0f;         ///< exponential fall per second after the attack (0: hold)
    float vibratoHz = 0.0f;     ///< pitch wobble rate
    float vibratoDepth = 0.0f;  ///< pitch wobble as a fraction of the frequency
    float duty = 0.5f;          ///< high part of a square wave's cycle
};

/// Filtered noise: white noise through a low-pass (cutoff gliding from `lowHz` to
/// `lowHzEnd`) and then a high-pass at `highHz`, shaped like a tone.
struct Noise {
    float volume = 0.5f;
    float lowHz = 8000.0f;  ///< low-pass cutoff at the start
    float lowHzEnd = 0.0f;  ///< at the end; 0 keeps `lowHz`
    float highHz = 0.0f;    ///< high-pass cutoff; 0 for none
    float attack = 0.002f;
    float release = 0.02f;
    float decay = 0.0f;
    uint32_t seed = 1;
};

/// A mono mix being built, in floating point.
class Track {
public:
    explicit Track(double seconds);

    double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
    std::vector<float>& samples() { return samples_; }

    /// Mixes a tone or a noise in from `start` for `duration` seconds (clipped to the track).
    void Add(double start, double duration, const Tone& tone);
    void Add(double start, double duration, const Noise& noise);
    /// Multiplies everything from start on by a gain that follows fn(seconds since start).
    template <class F>
    void Shape(double start, double duration, F fn);

    /// Makes the track loop seamlessly at `loopSeconds`, folding what lies beyond into the
    /// start. `crossfade`: fade the overlap for continuous sound (noise beds, drones);
    /// otherwise add it (tails of notes that ring over the loop point).
    void MakeLoop(double loopSeconds, bool crossfade);
    /// The finished clip, scaled so that its loudest sample is `peak` of full scale.
    zx::AudioClip ToClip(std::string name, float peak = 0.85f) const;

private:
    std::vector<float> samples_;
};

template <class F>
void Track::Shape(double start, double duration, F fn) {
    const size_t i0 = static_cast<size_t>(std::max(0.0, start) * kSampleRate);
    const size_t i1 =
        std::min(samples_.size(), static_cast<size_t>((start + duration) * kSampleRate));
    for (size_t i = i0; i < i1; ++i)
        samples_[i] *= fn(static_cast<double>(i - i0) / kSampleRate);
}

/// Frequency of a MIDI note number (69 is A4, 440 Hz).
float NoteHz(float midi);

}  // namespace Zandrix::Art

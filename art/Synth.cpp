/*
 * Synthesises tones and filtered noise into a floating-point mono mix and turns the mix into a
 * 16-bit clip. Both Add overloads sum into one buffer, so sounds may overlap and exceed full scale
 * until ToClip rescales them. An EnvelopeStepper shapes the volume as the samples are made.
 * MakeLoop cuts the buffer to the loop length, so it belongs after the last Add and before ToClip.
 */
#include "art/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Zandrix::Art {

namespace {

constexpr double kTau = 6.283185307179586;

// One cycle of a sine, sampled for cheap look-ups with linear interpolation.
constexpr size_t kSineSize = 1024;
// The extra last entry repeats the start of the cycle, so interpolation can read i + 1 at the
// final step without wrapping.
const std::array<float, kSineSize + 1>& SineTable() {
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (size_t i = 0; i <= kSineSize; ++i)
            t[i] = static_cast<float>(std::sin(kTau * static_cast<double>(i) / kSineSize));
        return t;
    }();
    return table;
}

// sin(2 pi p) for p in [0, 1).
inline float FastSine(const std::array<float, kSineSize + 1>& table, double p) {
    const double x = p * kSineSize;
    const size_t i = static_cast<size_t>(x);
    const float f = static_cast<float>(x - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Attack, exponential decay and release, stepped sample by sample.
struct EnvelopeStepper {
    // At() advances level, so it must be called once per sample, in order from 0, with i below
    // end.
    size_t attackEnd, releaseStart, end;
    float decayStep;
    float level = 1.0f;

    EnvelopeStepper(size_t n, float attack, float release, float decay)
        : attackEnd(static_cast<size_t>(attack * kSampleRate)),
          releaseStart(n - std::min(n, static_cast<size_t>(release * kSampleRate))),
          end(n),
          decayStep(decay > 0.0f ? std::exp(-decay / kSampleRate) : 1.0f) {}

    float At(size_t i) {
        // The level is read before it decays, so the first sample after the attack is at full
        // volume. An attack of 0 skips the ramp and its division.
        float g = level;
        if (i < attackEnd)
            g *= static_cast<float>(i) / static_cast<float>(attackEnd);
        else
            level *= decayStep;
        if (i >= releaseStart && end > releaseStart + 1)  // reaches 0 on the last sample
            g *= static_cast<float>(end - 1 - i) / static_cast<float>(end - 1 - releaseStart);
        return g;
    }
};

// One-pole low-pass coefficient for a cutoff in hertz.
float LowPassK(float hz) {
    return 1.0f - std::exp(-static_cast<float>(kTau) * hz / kSampleRate);
}

}  // namespace

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// Rounds to the nearest sample; a negative length gives an empty track.
Track::Track(double seconds)
    : samples_(static_cast<size_t>(std::max(0.0, seconds) * kSampleRate + 0.5), 0.0f) {}

namespace {

// The inner loop of a tone, one instance per wave so that the loop does not branch on it.
template <Wave W>
void RenderTone(float* out, size_t n, const Tone& tone, double glide, double duration) {
    const auto& table = SineTable();
    const double vibratoStep = tone.vibratoHz / kSampleRate;
    const bool vibrato = tone.vibratoDepth > 0.0f;
    // The envelope gets the full duration, not n, so a tone cut off by the track's end keeps its
    // shape and simply stops.
    EnvelopeStepper env(static_cast<size_t>(duration * kSampleRate), tone.attack, tone.release,
                        tone.decay);
    double f = tone.freq / static_cast<double>(kSampleRate), phase = 0.0, wobble = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double step = f;
        if (vibrato) {
            // Vibrato bends this step alone and leaves f untouched, so the glide doesn't drift.
            step *= 1.0 + tone.vibratoDepth * FastSine(table, wobble);
            wobble += vibratoStep;
            if (wobble >= 1.0)
                wobble -= 1.0;
        }
        phase += step;
        // One subtraction is enough while a step stays below a full cycle, that is, for
        // frequencies under the sample rate. FastSine relies on the result being below 1.
        if (phase >= 1.0)
            phase -= 1.0;
        f *= glide;
        // The triangle runs from -1 at phase 0 to 1 at 0.5 and back. Square and saw are scaled to
        // 0.7 and 0.6, below the other two waves' peak of 1.
        float v;
        if constexpr (W == Wave::Sine)
            v = FastSine(table, phase);
        else if constexpr (W == Wave::Square)
            v = phase < tone.duty ? 0.7f : -0.7f;
        else if constexpr (W == Wave::Triangle)
            v = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        else
            v = static_cast<float>(2.0 * phase - 1.0) * 0.6f;
        out[i] += tone.volume * v * env.At(i);
    }
}

}  // namespace

void Track::Add(double start, double duration, const Tone& tone) {
    const size_t i0 = static_cast<size_t>(std::max(0.0, start) * kSampleRate);
    // The inner min yields 0 room for a start past the end instead of a huge unsigned number. The
    // return below also comes before the division by duration.
    const size_t n = std::min(static_cast<size_t>(duration * kSampleRate),
                              samples_.size() - std::min(samples_.size(), i0));
    if (n == 0)
        return;
    const double f1 = tone.freqEnd > 0.0f ? tone.freqEnd : tone.freq;
    // The factor applied per sample to reach f1 after the whole duration. From 440 to 880 Hz the
    // halfway point is about 622 Hz, equal musical steps in equal times. Both frequencies must be
    // above zero.
    const double glide = std::pow(f1 / tone.freq, 1.0 / (duration * kSampleRate));
    float* out = samples_.data() + i0;
    switch (tone.wave) {
        case Wave::Sine:
            RenderTone<Wave::Sine>(out, n, tone, glide, duration);
            break;
        case Wave::Square:
            RenderTone<Wave::Square>(out, n, tone, glide, duration);
            break;
        case Wave::Triangle:
            RenderTone<Wave::Triangle>(out, n, tone, glide, duration);
            break;
        case Wave::Saw:
            RenderTone<Wave::Saw>(out, n, tone, glide, duration);
            break;
    }
}

void Track::Add(double start, double duration, const Noise& noise) {
    const size_t i0 = static_cast<size_t>(std::max(0.0, start) * kSampleRate);
    const size_t total = static_cast<size_t>(duration * kSampleRate);
    const size_t n = std::min(total, samples_.size() - std::min(samples_.size(), i0));
    if (n == 0)
        return;
    const float c0 = noise.lowHz, c1 = noise.lowHzEnd > 0.0f ? noise.lowHzEnd : noise.lowHz;
    const float kHigh = noise.highHz > 0.0f ? LowPassK(noise.highHz) : 0.0f;
    EnvelopeStepper env(total, noise.attack, noise.release, noise.decay);
    uint32_t h = noise.seed * 747796405u + 2891336453u;
    float low = 0.0f, lowHigh = 0.0f;
    float k = LowPassK(c0);
    float* out = samples_.data() + i0;
    for (size_t i = 0; i < n; ++i) {
        // The cutoff moves linearly in hertz, from 8000 to 2000 through 5000 halfway. Updating it
        // every 32 samples, about 1.5 ms, spares an exponential per sample.
        if ((i & 31) == 0 && c1 != c0)
            k = LowPassK(c0 + (c1 - c0) * static_cast<float>(i) / static_cast<float>(total));
        // Xorshift steps, dependent on their order; the same seed gives the same noise.
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        const float white = static_cast<float>(h) / 2147483648.0f - 1.0f;
        low += k * (white - low);
        float v = low;
        if (kHigh > 0.0f) {
            // A second low-pass follows the slow part of the signal, and subtracting it leaves the
            // high part.
            lowHigh += kHigh * (v - lowHigh);
            v -= lowHigh;
        }
        out[i] += noise.volume * v * env.At(i);
    }
}

void Track::MakeLoop(double loopSeconds, bool crossfade) {
    const size_t loop =
        std::min(samples_.size(), static_cast<size_t>(loopSeconds * kSampleRate + 0.5));
    // A 10-second track looped at 8 folds its last 2 seconds into the first 2. With nothing beyond
    // the loop point the samples stay as they are.
    const size_t extra = samples_.size() - loop;
    for (size_t i = 0; i < extra && i < loop; ++i) {
        if (crossfade) {
            // The squares of sine and cosine add up to 1, so unrelated sounds keep an even power
            // through the fade. At i = 0 the result is the sample that followed the loop's last
            // one, which hides the seam.
            const double a =
                0.5 * 3.141592653589793 * static_cast<double>(i) / static_cast<double>(extra);
            samples_[i] =
                static_cast<float>(samples_[i] * std::sin(a) + samples_[loop + i] * std::cos(a));
        } else {
            samples_[i] += samples_[loop + i];
        }
    }
    samples_.resize(loop);
}

zx::AudioClip Track::ToClip(std::string name, float peak) const {
    float loudest = 0.0f;
    for (float v : samples_)
        loudest = std::max(loudest, std::fabs(v));
    // A silent track gets gain 0 instead of a division by zero. With a loudest sample of 2 and a
    // peak of 0.85, that sample becomes 27852.
    const float gain = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    zx::AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    clip.samples.resize(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        const float v = std::clamp(samples_[i] * gain, -32767.0f, 32767.0f);
        // The cast drops the fraction, so half is added away from zero first: -100.6 becomes -101.
        // The clamp at 32767 keeps the sum within 16 bits.
        clip.samples[i] = static_cast<int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
    }
    return clip;
}

}  // namespace Zandrix::Art
